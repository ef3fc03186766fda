// SPDX-License-Identifier: MIT
// TMarkupDocument: a caption as a value a caller can hold, lay out at any
// width and paint anywhere, without a control or a host. It runs the
// label's own stages (markup -> word items -> layout -> paint) and shows
// exactly what a label with the same caption, fonts and rules shows, but
// keeps no interaction state: no events, no selection, no link rectangles.
// Item views, Qt Quick items and custom painting use it.
//
// Queries take the measurer to lay out with. The items are built when
// first needed after the markup, the text font or the direction changed,
// and the layout is made again only when the measurer (or its widths
// generation) or a rule changed, so asking twice costs nothing. Copies
// share the built items (they are never changed once built) and are cheap;
// a document is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kxlabel/export.h"
#include "kxlabel/label.h"
#include "kxlabel/layout.h"
#include "kxlabel/platform.h"
#include "kxlabel/types.h"

namespace kx {

namespace detail {
struct TDocumentState;
class TBuiltItems;
}  // namespace detail

class KX_CORE_EXPORT TMarkupDocument {
 public:
  TMarkupDocument();
  explicit TMarkupDocument(std::u16string_view Markup) : TMarkupDocument() { SetMarkup(Markup); }
  TMarkupDocument(const TMarkupDocument& Other);
  TMarkupDocument(TMarkupDocument&& Other) noexcept;
  TMarkupDocument& operator=(const TMarkupDocument& Other);
  TMarkupDocument& operator=(TMarkupDocument&& Other) noexcept;
  ~TMarkupDocument();

  // --- Content ---------------------------------------------------------------
  const std::u16string& Markup() const;
  void SetMarkup(std::u16string_view Value);
  // UTF-8 markup; undecodable bytes show as "invalid UTF8", as in a label.
  void SetMarkupUTF8(std::string_view Value);
  // The text font (default: the label's, Tahoma 8) and the link fonts
  // (default, as a label makes them from its font: blue, and red
  // underlined when hovered).
  const TFont& Font() const { return FRules.Font; }
  void SetFont(const TFont& Value) { FContent += Change(FRules.Font, Value); }
  const TFont& LinkFontNormal() const { return FRules.LinkFontNormal; }
  const TFont& LinkFontHover() const { return FRules.LinkFontHover; }
  void SetLinkFonts(const TFont& Normal, const TFont& Hover) {
    Change(FRules.LinkFontNormal, Normal);
    Change(FRules.LinkFontHover, Hover);
  }
  TTextDirection TextDirection() const { return FDirection; }
  void SetTextDirection(TTextDirection Value) { FContent += Change(FDirection, Value); }
  // Where lines may break, as a label's LineBreaking (the items are cut by
  // it, and the layout follows it).
  TLineBreaking LineBreaking() const { return FRules.LineBreaking; }
  void SetLineBreaking(TLineBreaking Value) { FContent += Change(FRules.LineBreaking, Value); }
  // How the markup is written: the label's markup (the default) or a QLabel
  // format, as a label's TextFormat.
  TTextFormat TextFormat() const { return FFormat; }
  void SetTextFormat(TTextFormat Value) { FContent += Change(FFormat, Value); }

  // --- Width rules -------------------------------------------------------------
  // With AutoWidth (the default) the text is as wide as its widest line,
  // wrapping only at MaxWidth (0: never) and shortening words longer than
  // that with "..."; without, lines wrap at Width.
  bool AutoWidth() const { return FRules.AutoSizeWidth; }
  void SetAutoWidth(bool Value) { Change(FRules.AutoSizeWidth, Value); }
  std::int32_t Width() const { return FRules.Width; }
  void SetWidth(std::int32_t Value) { Change(FRules.Width, Value > 0 ? Value : 0); }
  std::int32_t MaxWidth() const { return FRules.MaxWidth; }
  void SetMaxWidth(std::int32_t Value) { Change(FRules.MaxWidth, Value > 0 ? Value : 0); }
  // With AutoWidth and MaxWidth: no line wraps, and a line wider than
  // MaxWidth is cut there, ending in "..." (TLayoutRules::ElideLines).
  bool ElideLines() const { return FRules.ElideLines; }
  void SetElideLines(bool Value) { Change(FRules.ElideLines, Value); }
  bool CompressSpaces() const { return FRules.CompressSpaces; }
  void SetCompressSpaces(bool Value) { Change(FRules.CompressSpaces, Value); }
  std::int32_t TabWidth() const { return FRules.TabWidth; }
  void SetTabWidth(std::int32_t Value) { Change(FRules.TabWidth, Value); }
  TAlignment Alignment() const { return FRules.Alignment; }
  void SetAlignment(TAlignment Value) { Change(FRules.Alignment, Value); }
  // The link drawn in the hover font (0: none), which may lay the text out
  // otherwise.
  std::int32_t HoveredLink() const { return FRules.HoveredLink; }
  void SetHoveredLink(std::int32_t Value) { Change(FRules.HoveredLink, Value > 0 ? Value : 0); }
  // All the rules at once (the fonts included).
  const TLayoutRules& Rules() const { return FRules; }

  // --- Queries -----------------------------------------------------------------
  // The size of the text by the rules: its width (with AutoWidth its widest
  // line, at most MaxWidth; else Width) and its height.
  TTextSize Size(ITextMeasurer& Measurer) const;
  // The height of the text wrapped at Width (AutoWidth off), the other rules
  // as they are; the document itself is not changed.
  std::int32_t HeightForWidth(std::int32_t AWidth, ITextMeasurer& Measurer) const;
  // Size, as long as neither side is larger than Limit; once a side is
  // known to be (the width with AutoWidth, the height), the layout stops
  // there and that side is returned beyond Limit. So a caller can refuse a
  // text too large for it at the cost of laying out a Limit's worth.
  TTextSize SizeUpTo(std::int32_t Limit, ITextMeasurer& Measurer) const;
  // The layout by the rules, in the document's coordinates (0, 0 at the top
  // left of the text); valid until the document changes.
  const TLayout& Layout(ITextMeasurer& Measurer) const;
  // The number of the link whose drawn box holds (X, Y) in the document's
  // coordinates (left and right edges included, top and bottom excluded, as
  // a label's hover test), or 0.
  std::int32_t LinkAt(std::int32_t X, std::int32_t Y, ITextMeasurer& Measurer) const;
  // The links of the markup, numbered from 1 in the order of their tags,
  // and the decoded text of link N (empty when it has none).
  std::int32_t LinkCount() const;
  std::u16string LinkText(std::int32_t N) const;
  // The text a reader sees (kx::VisibleText of the items).
  std::u16string VisibleText() const;
  // The target of link N (an href of the QLabel formats); empty when none.
  std::u16string LinkTarget(std::int32_t N) const;
  // Draws the text by the rules with its top left corner at (X, Y) of
  // Canvas: every item in its font and colours over its back colour; no
  // background.
  void Paint(ICanvas& Canvas, std::int32_t X, std::int32_t Y, ITextMeasurer& Measurer) const;

 private:
  // Sets a rule; 1 when that changed it (the layout is made again).
  template <typename T>
  int Change(T& Rule, const T& Value) {
    if (Rule == Value) return 0;
    Rule = Value;
    ++FRulesChanged;
    return 1;
  }
  // The items, built now when the content changed since.
  KX_CORE_HIDDEN const detail::TBuiltItems& Items() const;

  TLayoutRules FRules;
  TTextDirection FDirection = tdAuto;
  TTextFormat FFormat = tfMarkup;
  // Count the changes: of what the items are built from (markup, text font,
  // direction, line breaking), and of any rule. The layouts kept remember the counts they
  // were made at.
  std::uint64_t FContent = 0;
  std::uint64_t FRulesChanged = 0;
  std::unique_ptr<detail::TDocumentState> d;
};

}  // namespace kx
