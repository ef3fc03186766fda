// SPDX-License-Identifier: MIT
// TKxLabel: construction, properties and their write rules, bounds
// handling, loading and the small queries.
#include "kxlabel/label.h"

#include <algorithm>

#include "event_call.h"
#include "kxlabel/markup.h"
#include "text_map.h"

namespace kx {

// Holds the label's properties and decides how much work a change to each one causes. A new
// caption, font or text direction rebuilds the items, a layout property only runs LayoutLines
// again, and a colour only repaints. Event handlers run by that work may delete the label, so
// methods copy the shared FAlive flag first and test the copy before they touch a member again.
// Blocked holds layout back during construction and while the host loads; Loaded then rebuilds and
// repaints.
TKxLabel::TKxLabel(ILabelHost& AHost, const TFont& AFont) : FHost(AHost), FFont(AFont) {
  // Not initialised until the last step: the size changes below are only
  // applied, never handled.
  FInitialized = false;
  FLinkFontNormal = FFont;
  FLinkFontNormal.Color = clBlue;
  FLinkFontNormal.Style = 0;
  FLinkFontHover = FFont;
  FLinkFontHover.Color = clRed;
  FLinkFontHover.Style = fsUnderline;
  SetWidth(100);
  SetHeight(13);
  SetCursor(crArrow);
  FTextHeight = 0;
  FAutoSizeWidth = true;
  FAutoSizeHeight = true;
  FTextAlignment = taLeftJustify;
  FCompressSpaces = false;
  FTabWidth = 8;
  FRebuilding = false;
  FInLayout = false;
  FLayoutPending = false;
  FMaxWidth = 0;
  FPressedRectIndex = -1;
  FInitialized = true;
}

// Lines go first: they refer to the words.
TKxLabel::~TKxLabel() {
  *FAlive = false;  // for the code that called the handler deleting this label
  FLines.clear();
  FWords.clear();
  FEllipsisTexts.clear();
  FLinkRects.clear();
}

bool TKxLabel::Blocked() const { return !FInitialized || FHost.IsLoading(); }

void TKxLabel::ClearLines() {
  FLines.clear();
  // The lines' item lists are slices of this index, so both are emptied together.
  FPlaced.Index.clear();
  FParagraphLines.clear();
}

// A new caption takes the selection with the old text.
void TKxLabel::SetCaption(std::u16string_view Value) {
  if (Value == *FCaption) return;
  // Read before the positions are reset, since CaptionReplaced needs to know whether a selection
  // was lost.
  const bool HadSelection = HasSelection();
  FSelectionAnchor = FSelectionPosition = 0;
  // Makes a new string and leaves the old one unedited, so another holder of the old pointer still
  // reads the old text.
  FCaption = std::make_shared<const std::u16string>(Value);
  FCaptionUTF8 = std::string();
  // Marks the UTF-8 copy as stale; CaptionUTF8 converts again on the next request. The flag is
  // needed because an empty copy may also be the right result for an empty caption.
  FCaptionUTF8Made = false;
  const auto Alive = FAlive;
  RebuildAndRepaint();
  if (*Alive) CaptionReplaced(HadSelection);
}

const std::string& TKxLabel::CaptionUTF8() const {
  if (!FCaptionUTF8Made) {
    FCaptionUTF8 = WideToUtf8(*FCaption);
    FCaptionUTF8Made = true;
  }
  return FCaptionUTF8;
}

void TKxLabel::SetCaptionUTF8(std::string_view Value) {
  if (Value == CaptionUTF8()) return;
  const bool HadSelection = HasSelection();
  FSelectionAnchor = FSelectionPosition = 0;
  // The bytes are kept exactly as given, so CaptionUTF8 returns them even when the conversion
  // below yields nothing.
  FCaptionUTF8.assign(Value);
  FCaptionUTF8Made = true;
  std::u16string Wide = Utf8ToWide(FCaptionUTF8);
  // An empty result from non-empty input means that the conversion failed; a fixed text is shown
  // in its place.
  if (Wide.empty() && !FCaptionUTF8.empty()) Wide.assign(kInvalidUtf8Caption);
  FCaption = std::make_shared<const std::u16string>(std::move(Wide));
  const auto Alive = FAlive;
  RebuildAndRepaint();
  if (*Alive) CaptionReplaced(HadSelection);
}

void TKxLabel::SetFont(const TFont& Value) {
  if (Value == FFont) return;
  FFont = Value;
  FontsChanged();
}

// Index 1 is the normal font and 2 the hover font; other values change nothing. An equal font is
// not filtered out here, unlike in SetFont.
void TKxLabel::SetLinkFont(int Index, const TFont& Value) {
  if (Index == 1) {
    FLinkFontNormal = Value;
  } else if (Index == 2) {
    FLinkFontHover = Value;
  } else {
    return;
  }
  LinkFontsChanged();
}

// Stores both fonts before the one call to LinkFontsChanged, so that work runs once and sees the
// new pair.
void TKxLabel::SetLinkFonts(const TFont& Normal, const TFont& Hover) {
  FLinkFontNormal = Normal;
  FLinkFontHover = Hover;
  LinkFontsChanged();
}

void TKxLabel::FontsChanged() { RebuildAndRepaint(); }

void TKxLabel::RebuildAndRepaint() {
  // A local copy is needed because the member FAlive goes away with the label.
  const auto Alive = FAlive;
  Rebuild();
  if (*Alive) FHost.Invalidate();
}

void TKxLabel::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  FHost.Invalidate();
}

void TKxLabel::SetLayoutProperty() {
  const auto Alive = FAlive;
  LayoutLines();
  if (*Alive) FHost.Invalidate();
}

void TKxLabel::SetAutoSizeWidth(bool Value) {
  if (Value == FAutoSizeWidth) return;
  FAutoSizeWidth = Value;
  SetLayoutProperty();
}

void TKxLabel::SetAutoSizeHeight(bool Value) {
  if (Value == FAutoSizeHeight) return;
  FAutoSizeHeight = Value;
  SetLayoutProperty();
}

void TKxLabel::SetCompressSpaces(bool Value) {
  if (Value == FCompressSpaces) return;
  FCompressSpaces = Value;
  SetLayoutProperty();
}

void TKxLabel::SetTextAlignment(TAlignment Value) {
  if (Value == FTextAlignment) return;
  FTextAlignment = Value;
  SetLayoutProperty();
}

void TKxLabel::SetTextDirection(TTextDirection Value) {
  if (Value == FTextDirection) return;
  FTextDirection = Value;
  // A layout alone would not do: LayoutLines reads the items' bidi levels but does not set them.
  RebuildAndRepaint();
}

bool TKxLabel::ParagraphRightToLeft(std::size_t N) const {
  // An odd level means right to left, so 1 gives true and 2 gives false. Paragraphs beyond the
  // list follow the label's own direction.
  if (N < FParagraphLevels.size()) return (FParagraphLevels[N] & 1) != 0;
  return FTextDirection == tdRightToLeft;
}

void TKxLabel::SetTabWidth(std::int32_t Value) {
  // Negative values are stored as given; the layout counts them as 0 spaces.
  if (Value == FTabWidth) return;
  FTabWidth = Value;
  SetLayoutProperty();
}

void TKxLabel::SetMaxWidth(std::int32_t Value) {
  // 0 stands for no limit.
  if (Value == FMaxWidth) return;
  FMaxWidth = Value;
  SetLayoutProperty();
}

void TKxLabel::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  FHost.SetCursor(Value);
}

void TKxLabel::SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) {
  const std::int32_t OldWidth = Width();
  // Applied before the checks below, so bounds set during construction, loading or a layout still
  // reach the host.
  FHost.ApplyBounds(TBounds{ALeft, ATop, AWidth, AHeight});
  if (Blocked()) return;
  if (FInLayout) {
    // LayoutLines sizes the label through this method too, so a run that changes the size leaves
    // one more layout for the next paint.
    FLayoutPending = true;
    return;
  }
  // The requested width is compared, not the one the platform applied.
  if (AWidth == OldWidth) return;
  // Reached only for a new width: lines are broken by width, so a move or a change of height needs
  // no layout.
  const auto Alive = FAlive;
  LayoutLines();
  if (!*Alive) return;
  FHost.Invalidate();
  // Comes last because the handler may delete the label; no member is used after it.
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
  // The platform's text only fills an empty caption and never replaces one already set.
  if (!PlatformText.empty() && FCaption->empty()) SetCaptionUTF8(PlatformText);
}

bool TKxLabel::IsLinkHovered(std::int32_t N) const {
  return std::any_of(FLinkRects.begin(), FLinkRects.end(),
                     [N](const std::unique_ptr<TLinkRect>& R) { return R->LinkIndex == N && R->Hovered; });
}

// Hovered is indexed by link number and slot 0 is ignored: 0, 0, 1 hovers link 2 alone. Links
// beyond its end lose their hover.
void TKxLabel::SetHoveredLinks(const std::vector<char>& Hovered) {
  bool Changed = false;
  for (const auto& R : FLinkRects) {
    const auto N = static_cast<std::size_t>(R->LinkIndex);
    const bool Wanted = R->LinkIndex > 0 && N < Hovered.size() && Hovered[N] != 0;
    Changed = Changed || Wanted != R->Hovered;
    R->Hovered = Wanted;
  }
  if (!Changed) return;
  const auto Alive = FAlive;
  // The hover font can have other widths than the normal one, so a changed hover needs new lines
  // and not just a repaint.
  LayoutLines();
  if (*Alive) FHost.Invalidate();
}

std::vector<char> TKxLabel::HoveredLinks() const {
  std::vector<char> Result;
  for (const auto& R : FLinkRects) {
    if (!R->Hovered || R->LinkIndex <= 0) continue;
    const auto N = static_cast<std::size_t>(R->LinkIndex);
    // Grows to the highest hovered number plus one: with links 2 and 5 hovered the result has six
    // entries. It is empty when none is hovered, and SetHoveredLinks takes the same form.
    if (Result.size() <= N) Result.resize(N + 1, 0);
    Result[N] = 1;
  }
  return Result;
}

std::u16string TKxLabel::GetLinkText(std::int32_t N) const {
  std::u16string Result;
  for (const TWordInfo& W : FWords)
    if (W.LinkIndex == N) Result += W.Text();
  return Result;
}

std::u16string TKxLabel::Spaces(std::int32_t N) {
  // A negative count cast to size_t would ask for an enormous string.
  if (N <= 0) return std::u16string();
  return std::u16string(static_cast<std::size_t>(N), u' ');
}

}  // namespace kx
