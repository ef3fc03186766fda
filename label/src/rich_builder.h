// SPDX-License-Identifier: MIT
// What the HTML and Markdown readers share: the elements open at a point of
// the caption and the format they make, turned into the tag table's tokens.
// A reader tells the builder of start and end tags (Markdown of its blocks
// and spans, named as HTML's elements), text and line breaks; the builder
// keeps the element stack as Qt's rich text does (an end tag closes every
// element opened inside it; <p> and <li> close the one before), collapses
// white space, turns blocks into line breaks (and an empty line for a
// margin), lists into bulleted or numbered lines on a hanging indent, and
// gives the tokens only when text comes: the format in force then, as
// opening and closing tokens of the rows. So an element without text
// costs no token, and the item builder's format state never holds more
// than one entry per stack above the label's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rich_reader.h"
#include "tag_table.h"

namespace kx::detail {

// An attribute as a reader found it: its decoded value and where its value
// stands in the caption (0-based, for findings).
struct TAttribute {
  bool Present = false;
  std::u16string Value;
  std::size_t From = 0;
  std::size_t To = 0;
};

// The attributes of an element that the builder reads; the others play no
// part.
struct TElementAttributes {
  TAttribute Style;  // every element
  TAttribute Href;   // a
  TAttribute Color;  // font
  TAttribute Size;   // font
  TAttribute Face;   // font
  TAttribute Align;  // blocks
  TAttribute Type;   // ul, ol
  TAttribute Start;  // ol (Markdown's start number)
};

// Elements open at once; deeper ones are not followed (their tags count
// for nothing, their text shows).
inline constexpr std::size_t kMaxOpenElements = 256;
// Pixels a level of a list indents its items, as Qt's rich text.
inline constexpr std::int32_t kListIndent = 40;
// Room left for a bullet or number before an item's text.
inline constexpr std::int32_t kBulletRoom = 18;

class TRichBuilder {
 public:
  TRichBuilder(const TTextReading& Reading, const TTokenSink& Sink, const TRichReport* Report);

  // A start tag From..To of the caption (void elements and self-closing
  // tags are closed at once).
  void Open(const THtmlElement& Element, const TElementAttributes& Attributes, std::size_t From, std::size_t To,
            bool SelfClosing = false);
  // An end tag of a known element.
  void Close(std::string_view Name, std::size_t From, std::size_t To);
  // Text content, entities decoded; a space, tab or line end is white space.
  void Text(std::u16string_view Decoded);
  void LineBreak();
  // The caption ended: what is still open is reported.
  void Finish();

  // Whether findings are wanted (a reader may skip working them out).
  bool Reporting() const { return FReport != nullptr; }
  void Report(TDiagnosticCode Code, std::size_t From, std::size_t To, std::string Message) const;
  // Whether the text now read shows (outside <head>, <title>).
  bool Hidden() const { return FHiddenDepth > 0; }

 private:
  // The format inside an element, as it is inherited.
  struct TFormat {
    TFontStyles Style = 0;
    TColor Color = clNone;  // clNone: the text font's colour
    TColor Back = clNone;
    std::int32_t Size = 0;      // points; 0: the text font's
    std::int32_t SizeBase = 0;  // what size steps are taken from (0: the text font's size)
    std::u16string Face;        // empty: the text font's family
    std::uint32_t Link = 0;     // the <a> it stands in, by number (0: none)
    std::u16string Href;
    bool Pre = false;         // white space as written
    std::int8_t Align = -1;   // a TAlignment; -1: the label's
    std::int32_t Indent = 0;  // pixels from the start edge (lists, quotes)
    std::int32_t ListDepth = 0;
  };
  struct TOpen {
    const THtmlElement* Element = nullptr;
    TFormat Format;
    std::size_t From = 0;
    std::size_t To = 0;
    std::uint8_t MarginAfter = 0;
    // Lists: ordered or not, the marker style and the last number given.
    bool Ordered = false;
    std::u16string Marker;
    std::int32_t Counter = 0;
    // List items: the bullet or number, until the item's first text.
    std::u16string Bullet;
    bool BulletPending = false;
    // Qt's mark of an empty paragraph (-qt-paragraph-type:empty): the <br>
    // inside it is the paragraph's one empty line.
    bool Empty = false;
  };
  struct TEmitted {
    TFontStyles Style = 0;
    TColor Color = clNone;
    TColor Back = clNone;
    std::int32_t Size = 0;
    std::u16string Face;
    std::uint32_t Link = 0;
  };
  // Margins and the list marker a style attribute asked for.
  struct TCssBlock {
    std::int32_t MarginTop = -1;
    std::int32_t MarginBottom = -1;
    std::u16string Marker;
    bool Empty = false;
  };

  const TFormat& Current() const { return FOpen.empty() ? FRoot : FOpen.back().Format; }
  void Emit(TTokenKind Kind, std::int32_t Value = 0, std::u16string_view Text = {});
  void EmitFormat(const TFormat& Format);
  // Before anything shows: the line breaks of a block boundary, then what
  // starts a paragraph (its alignment, a list item's bullet, the indent).
  void BeginContent();
  void ParagraphStart();
  void Word(std::u16string_view Word);
  void Space(std::u16string_view Run);
  // A block starts or ends here: what comes next starts a line, after an
  // empty line when Margin asks for one.
  void Boundary(std::int32_t Margin);
  void CloseTop();
  std::int32_t SteppedSize(const TFormat& Format, int Step) const;
  void ApplyAttributes(const THtmlElement& Element, const TElementAttributes& A, TOpen& Open, TCssBlock& Css);
  void ApplyCss(const TAttribute& Style, bool Block, TFormat& Format, TCssBlock& Css);
  bool ApplyCssSize(std::u16string_view Value, TFormat& Format);
  std::u16string BulletOf(TOpen* List);

  TTextReading FReading;
  const TTokenSink& FSink;
  const TRichReport* FReport;
  TFormat FRoot;
  std::vector<TOpen> FOpen;
  TEmitted FEmitted;
  TToken FToken;  // reused for every token given
  std::uint32_t FLinks = 0;
  int FHiddenDepth = 0;
  std::size_t FIgnoredOpen = 0;  // start tags past kMaxOpenElements
  bool FTooDeepReported = false;
  // Where the output stands: anything shown yet, a boundary waiting for
  // the next content (with the gap it asks for), the start of a paragraph
  // (nothing of it given yet), a space waiting for the next word.
  bool FAnyContent = false;
  bool FNeedBreak = false;
  std::int32_t FGap = 0;
  bool FParagraphStart = true;
  bool FSpacePending = false;
  TFormat FSpaceFormat;
  // Line ends of preformatted text, given when more text of the block
  // follows (the one ending a block shows nothing).
  int FPendingNewlines = 0;
};

// Reads the HTML Source into Builder; Source starts at Offset of the
// caption (Markdown hands over its raw HTML piece by piece).
void ReadHtml(TRichBuilder& Builder, std::u16string_view Source, std::size_t Offset = 0);

// Reads the Markdown Source into Builder (markdown_reader.cpp).
void ReadMarkdown(TRichBuilder& Builder, std::u16string_view Source);

// Decodes the character reference at Text (which starts with '&'):
// "&name;", "&#n;" or "&#xh;". Gives the code units consumed (0 when Text
// starts no reference, which then stands as written) and appends the
// character to Out. Unknown names give 0 too, Unknown set true.
std::size_t DecodeReference(std::u16string_view Text, std::u16string& Out, bool& Unknown);

}  // namespace kx::detail
