// SPDX-License-Identifier: MIT
// TKxLabel: construction, properties and their write rules, bounds
// handling, loading and the small queries.
#include "kxlabel/label.h"

#include <algorithm>

#include "event_call.h"
#include "kxlabel/markup.h"
#include "label_state.h"
#include "layout_pass.h"
#include "text_map.h"

namespace kx {

// Stores the label's settings and turns each change into the work it needs: a colour repaints, a
// layout property lays out the lines, and caption, format, fonts, direction or line breaking build
// the words anew. Handlers run along the way may delete the label, so methods that go on
// afterwards copy FAlive first and test it before touching the state again. Until construction
// ends, and while the host is loading, Rebuild does nothing; Loaded makes up for it. Size queries
// lay the text out apart from the label's own layout and keep their results.
TKxLabel::TKxLabel(ILabelHost& AHost, const TFont& AFont)
    : d(std::make_unique<detail::TLabelState>(AHost, AFont)), P(d.get()) {
  // Not initialised until the last step: the size changes below are only
  // applied, never handled.
  d->FInitialized = false;
  // Both link fonts start as copies of the text font with their own colour and style. A later
  // SetFont leaves them as they are.
  d->FLinkFontNormal = d->FFont;
  d->FLinkFontNormal.Color = clBlue;
  d->FLinkFontNormal.Style = 0;
  d->FLinkFontHover = d->FFont;
  d->FLinkFontHover.Color = clRed;
  d->FLinkFontHover.Style = fsUnderline;
  SetWidth(100);
  SetHeight(13);
  SetCursor(crArrow);
  d->FTextHeight = 0;
  d->FAutoSizeWidth = true;
  d->FAutoSizeHeight = true;
  d->FTextAlignment = taLeftJustify;
  d->FCompressSpaces = false;
  d->FTabWidth = 8;
  d->FRebuilding = false;
  d->FInLayout = false;
  d->FLayoutPending = false;
  d->FMaxWidth = 0;
  d->FPressedRectIndex = -1;
  d->FInitialized = true;
}

// The layout goes first: it refers to the words.
TKxLabel::~TKxLabel() {
  d->FAlive->Alive = false;  // for the code that called the handler deleting this label
  d->FLayout = TLayout();
  d->FSizeQueries.Layout = TLayout();
  d->FItems.Clear();
  d->FLinkRects.clear();
}

const std::u16string& TKxLabel::Caption() const { return d->FCaption->Text; }
const TWordList& TKxLabel::Words() const { return d->FWordList; }
const TLayout& TKxLabel::Layout() const { return d->FLayout; }
const std::vector<TLineInfo>& TKxLabel::Lines() const { return d->FLayout.Lines(); }
const std::vector<std::unique_ptr<TLinkRect>>& TKxLabel::LinkRects() const { return d->FLinkRects; }

// Setters still store their values while this holds; only building and laying out wait.
bool TKxLabel::Blocked() const { return !d->FInitialized || d->FHost.IsLoading(); }

void TKxLabel::ClearLayout() { d->FLayout = TLayout(); }

// A new caption takes the selection with the old text.
void TKxLabel::SetCaption(std::u16string_view Value) {
  if (Value == d->FCaption->Text) return;
  // Asked before the positions are reset, because CaptionReplaced has to hear about the old text's
  // selection.
  const bool HadSelection = HasSelection();
  d->FSelectionAnchor = d->FSelectionPosition = 0;
  // The text is copied before the old caption is let go, so Value can be a view into that caption.
  d->FCaption = detail::MakeCaption(std::u16string(Value));
  d->FCaptionUTF8 = std::string();
  d->FCaptionUTF8Made = false;
  const auto Alive = d->FAlive;
  RebuildAndRepaint();
  if (*Alive) CaptionReplaced(HadSelection);
}

// The UTF-8 form is made at the first request after SetCaption and kept; the flag is needed
// because an empty string is a valid result too.
const std::string& TKxLabel::CaptionUTF8() const {
  if (!d->FCaptionUTF8Made) {
    d->FCaptionUTF8 = WideToUtf8(d->FCaption->Text);
    d->FCaptionUTF8Made = true;
  }
  return d->FCaptionUTF8;
}

void TKxLabel::SetCaptionUTF8(std::string_view Value) {
  if (Value == CaptionUTF8()) return;
  const bool HadSelection = HasSelection();
  d->FSelectionAnchor = d->FSelectionPosition = 0;
  d->FCaptionUTF8.assign(Value);
  d->FCaptionUTF8Made = true;
  std::u16string Wide = Utf8ToWide(d->FCaptionUTF8);
  // An empty result from bytes that are not empty means the conversion failed. The label then
  // shows kInvalidUtf8Caption, while CaptionUTF8 still returns the bytes as they were given.
  if (Wide.empty() && !d->FCaptionUTF8.empty()) Wide.assign(kInvalidUtf8Caption);
  d->FCaption = detail::MakeCaption(std::move(Wide));
  const auto Alive = d->FAlive;
  RebuildAndRepaint();
  if (*Alive) CaptionReplaced(HadSelection);
}

void TKxLabel::SetTextFormat(TTextFormat Format, bool Mnemonics) {
  // Cleared before the comparison, so asking for tfMarkup with mnemonics on a label already in
  // tfMarkup changes nothing.
  if (Format == tfMarkup) Mnemonics = false;
  if (Format == d->FTextFormat && Mnemonics == d->FMnemonics) return;
  const bool HadSelection = HasSelection();
  d->FSelectionAnchor = d->FSelectionPosition = 0;
  d->FTextFormat = Format;
  d->FMnemonics = Mnemonics;
  const auto Alive = d->FAlive;
  RebuildAndRepaint();
  if (*Alive) CaptionReplaced(HadSelection);
}

std::u16string TKxLabel::LinkTarget(std::int32_t N) const {
  const std::vector<std::u16string>& Targets = d->FItems.LinkTargets;
  // Targets are indexed by link number, so entry 0 belongs to no link. BuildItems fills the list
  // for the formats other than tfMarkup only; for tfMarkup the result is empty.
  if (N <= 0 || static_cast<std::size_t>(N) >= Targets.size()) return {};
  return Targets[static_cast<std::size_t>(N)];
}

const std::string& TKxLabel::FontFamily(std::uint8_t Face) const {
  const std::vector<std::string>& Faces = d->FItems.Faces;
  // Face counts from 1: Face 2 is Faces[1]. 0 and numbers past the list fall back to the text
  // font's family. The reference points into the label's state, so a new build can end it.
  return Face > 0 && Face <= Faces.size() ? Faces[Face - 1u] : d->FFont.Name;
}

void TKxLabel::SetFont(const TFont& Value) {
  if (Value == d->FFont) return;
  d->FFont = Value;
  FontsChanged();
}

void TKxLabel::SetLinkFont(int Index, const TFont& Value) {
  // 1 is the normal font and 2 the hover font; another index changes nothing and rebuilds nothing.
  if (Index == 1) {
    d->FLinkFontNormal = Value;
  } else if (Index == 2) {
    d->FLinkFontHover = Value;
  } else {
    return;
  }
  LinkFontsChanged();
}

void TKxLabel::SetLinkFonts(const TFont& Normal, const TFont& Hover) {
  d->FLinkFontNormal = Normal;
  d->FLinkFontHover = Hover;
  LinkFontsChanged();
}

void TKxLabel::FontsChanged() { RebuildAndRepaint(); }

void TKxLabel::RebuildAndRepaint() {
  const auto Alive = d->FAlive;
  Rebuild();
  if (*Alive) d->FHost.Invalidate();
}

void TKxLabel::SetColor(TColor Value) {
  if (Value == d->FColor) return;
  d->FColor = Value;
  d->FHost.Invalidate();
}

// For settings the word items do not depend on. What BuildItems reads (font, format, direction,
// line breaking) has to go through RebuildAndRepaint instead, or the old words would stay.
void TKxLabel::SetLayoutProperty() {
  const auto Alive = d->FAlive;
  LayoutLines();
  if (*Alive) d->FHost.Invalidate();
}

void TKxLabel::SetAutoSizeWidth(bool Value) {
  if (Value == d->FAutoSizeWidth) return;
  d->FAutoSizeWidth = Value;
  SetLayoutProperty();
}

void TKxLabel::SetAutoSizeHeight(bool Value) {
  if (Value == d->FAutoSizeHeight) return;
  d->FAutoSizeHeight = Value;
  SetLayoutProperty();
}

void TKxLabel::SetCompressSpaces(bool Value) {
  if (Value == d->FCompressSpaces) return;
  d->FCompressSpaces = Value;
  SetLayoutProperty();
}

void TKxLabel::SetTextAlignment(TAlignment Value) {
  if (Value == d->FTextAlignment) return;
  d->FTextAlignment = Value;
  SetLayoutProperty();
}

void TKxLabel::SetTextDirection(TTextDirection Value) {
  if (Value == d->FTextDirection) return;
  d->FTextDirection = Value;
  RebuildAndRepaint();
}

void TKxLabel::SetLineBreaking(TLineBreaking Value) {
  if (Value == d->FLineBreaking) return;
  d->FLineBreaking = Value;
  RebuildAndRepaint();
}

void TKxLabel::SetTabWidth(std::int32_t Value) {
  if (Value == d->FTabWidth) return;
  d->FTabWidth = Value;
  SetLayoutProperty();
}

void TKxLabel::SetMaxWidth(std::int32_t Value) {
  if (Value == d->FMaxWidth) return;
  d->FMaxWidth = Value;
  SetLayoutProperty();
}

void TKxLabel::SetCursor(TCursor Value) {
  if (Value == d->FCursor) return;
  d->FCursor = Value;
  d->FHost.SetCursor(Value);
}

void TKxLabel::SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) {
  const std::int32_t OldWidth = Width();
  d->FHost.ApplyBounds(TBounds{ALeft, ATop, AWidth, AHeight});
  if (Blocked()) return;
  // The requested width is compared, not the one the platform applied: a
  // new height or place alone lays nothing out, during a layout neither.
  if (AWidth == OldWidth) return;
  // A layout is already running, so only the request is noted: LayoutLines is not entered again
  // from inside itself, and neither the repaint nor OnWidthChanged happens here.
  if (d->FInLayout) {
    d->FLayoutPending = true;
    return;
  }
  const auto Alive = d->FAlive;
  LayoutLines();
  if (!*Alive) return;
  d->FHost.Invalidate();
  // The handler comes last because it may delete the label; nothing is touched after it.
  detail::CallHandler(OnWidthChanged, *this);
}

void TKxLabel::SetLeft(std::int32_t Value) {
  const TBounds B = Bounds();
  SetBounds(Value, B.Top, B.Width, B.Height);
}

void TKxLabel::SetTop(std::int32_t Value) {
  const TBounds B = Bounds();
  SetBounds(B.Left, Value, B.Width, B.Height);
}

void TKxLabel::SetWidth(std::int32_t Value) {
  const TBounds B = Bounds();
  SetBounds(B.Left, B.Top, Value, B.Height);
}

void TKxLabel::SetHeight(std::int32_t Value) {
  const TBounds B = Bounds();
  SetBounds(B.Left, B.Top, B.Width, Value);
}

void TKxLabel::Loaded() { RebuildAndRepaint(); }

void TKxLabel::CreateWnd(std::string_view PlatformText) {
  // The platform's text is only a fallback: a caption that is already set wins.
  if (!PlatformText.empty() && d->FCaption->Text.empty()) SetCaptionUTF8(PlatformText);
}

bool TKxLabel::IsLinkHovered(std::int32_t N) const {
  return std::any_of(d->FLinkRects.begin(), d->FLinkRects.end(),
                     [N](const std::unique_ptr<TLinkRect>& R) { return R->LinkIndex == N && R->Hovered; });
}

std::int32_t TKxLabel::HoveredLink() const {
  for (const auto& R : d->FLinkRects)
    if (R->Hovered && R->LinkIndex > 0) return R->LinkIndex;
  return 0;
}

// Rebuild makes one rectangle per word item of a link, so all those with number N are marked
// together and the others cleared. Moving from link 1 to link 2 costs one layout, and repeating
// the same N costs none. The layout is needed because the hovered link is part of its rules.
void TKxLabel::SetHoveredLink(std::int32_t N) {
  bool Changed = false;
  for (const auto& R : d->FLinkRects) {
    const bool Wanted = N > 0 && R->LinkIndex == N;
    Changed = Changed || Wanted != R->Hovered;
    R->Hovered = Wanted;
  }
  if (!Changed) return;
  const auto Alive = d->FAlive;
  LayoutLines();
  if (*Alive) d->FHost.Invalidate();
}

// A word the layout shortened gives its shortened text: what it shows. A
// hyphen shown at a soft hyphen is the line's, not the text's.
std::u16string TKxLabel::GetLinkText(std::int32_t N) const {
  std::u16string Result;
  const std::vector<TWordInfo>& Words = detail::LaidWords(*d);
  // Layout entries match the words by index only if the counts agree. After ClearLayout, for
  // example, they do not, and the words' own texts are used.
  const bool Laid = d->FLayout.ItemCount() == Words.size();
  // The link's items lie in its span (unless the layout cut words into
  // pieces of its own, which count on from there).
  std::size_t First = 0;
  std::size_t End = Words.size();
  const auto K = static_cast<std::size_t>(N);
  // Last is inclusive: a span from 4 to 6 gives the loop 4 up to but not including 7. A link
  // without items gets End 0 and so an empty text. Items inside the span can still belong to no
  // link, which is why the loop tests LinkIndex as well.
  if (&Words == &d->FItems.Words && N > 0 && K < d->FItems.LinkSpans.size()) {
    const detail::TLinkSpan& Span = d->FItems.LinkSpans[K];
    First = Span.Any ? Span.First : 0;
    End = Span.Any ? std::min<std::size_t>(Span.Last + 1u, Words.size()) : 0;
  }
  for (std::size_t I = First; I < End; ++I)
    if (Words[I].LinkIndex == N) Result += Laid && d->FLayout.Shortened(I) ? d->FLayout.ItemText(I) : Words[I].Text();
  return Result;
}

std::u16string TKxLabel::Spaces(std::int32_t N) {
  // A negative count would become a huge size in the cast.
  if (N <= 0) return std::u16string();
  return std::u16string(static_cast<std::size_t>(N), u' ');
}

// A field added here must also enter SameBut in TextSizeAt unless it is part of the key there;
// otherwise remembered sizes would outlive a change of it.
TLayoutRules TKxLabel::LayoutRules() const {
  TLayoutRules R;
  R.Font = d->FFont;
  R.LinkFontNormal = d->FLinkFontNormal;
  R.LinkFontHover = d->FLinkFontHover;
  R.Width = Width();
  R.AutoSizeWidth = d->FAutoSizeWidth;
  R.MaxWidth = d->FMaxWidth;
  R.CompressSpaces = d->FCompressSpaces;
  R.TabWidth = d->FTabWidth;
  R.Alignment = d->FTextAlignment;
  R.HoveredLink = HoveredLink();
  R.LineBreaking = d->FLineBreaking;
  return R;
}

TTextSize TKxLabel::TextSizeAt(bool AutoWidth, std::int32_t AWidth) const {
  TLayoutRules Rules = LayoutRules();
  Rules.AutoSizeWidth = AutoWidth;
  // With automatic width the given width has no say, so it becomes 0 and all such queries share
  // one key: (true, 50) and (true, 200) both look up (true, 0). A negative fixed width counts as
  // 0.
  Rules.Width = AutoWidth ? 0 : std::max(AWidth, 0);
  detail::TLabelState::TSizeQueries& Q = d->FSizeQueries;
  auto SameBut = [](TLayoutRules A, TLayoutRules B) {
    A.Width = B.Width = 0;
    A.AutoSizeWidth = B.AutoSizeWidth = false;
    return A.Font == B.Font && A.LinkFontNormal == B.LinkFontNormal && A.LinkFontHover == B.LinkFontHover &&
           A.MaxWidth == B.MaxWidth && A.CompressSpaces == B.CompressSpaces && A.TabWidth == B.TabWidth &&
           A.Alignment == B.Alignment && A.HoveredLink == B.HoveredLink && A.LineBreaking == B.LineBreaking;
  };
  // Sizes found with other widths (fonts installed, another screen) are
  // found again.
  const std::uint64_t Generation = d->FHost.Measurer().WidthsGeneration();
  // Every build gives the items a new Id, so sizes of an earlier text never match. Generation 0
  // counts as unknown: the sizes are then dropped at each call, even if the last one had 0 too.
  if (Q.Build != d->FItems.Id || Generation == 0 || Generation != Q.Generation || !SameBut(Q.Rules, Rules)) {
    Q.Sizes.clear();
    Q.Build = d->FItems.Id;
    Q.Generation = Generation;
    Q.Rules = Rules;
  }
  const auto Key = std::make_pair(AutoWidth, Rules.Width);
  const auto Found = Q.Sizes.find(Key);
  if (Found != Q.Sizes.end()) return Found->second;
  // Only the sizes are wanted: no alignment.
  detail::LayoutText(d->FItems, Rules, d->FHost.Measurer(), Q.Layout);
  TTextSize Size{AutoWidth ? detail::AutoWidth(Q.Layout, Rules) : Q.Layout.Widest(), Q.Layout.TextHeight()};
  // Layouts ask for a handful of widths, a resized window for one more at
  // each step.
  if (Q.Sizes.size() >= 64) Q.Sizes.clear();
  // The map never holds more than 64 sizes: the 65th empties it first and then goes in alone.
  Q.Sizes.emplace(Key, Size);
  return Size;
}

}  // namespace kx
