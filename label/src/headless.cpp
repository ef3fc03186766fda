// SPDX-License-Identifier: MIT
// Headless platform: fixed metrics, a recording host and canvases.
#include "kxlabel/headless.h"

#include <algorithm>
#include <cstdint>

namespace kx {

namespace {

// A font of the fixed metrics: nothing but its format and its metrics (a
// type of the library's own keeps the shared pointer's code for it inside).
class TFixedFont final : public TPlatformFont {
 public:
  using TPlatformFont::TPlatformFont;
};

}  // namespace

// Three quarters of the size, rounded down, at least 1: size 10 gives 30 / 4 = 7, size 1 gives 1.
// The product is 64-bit so that a large size can't overflow.
std::int32_t TFixedMetrics::CharWidth(std::int32_t PointSize) {
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, (3 * static_cast<std::int64_t>(PointSize)) / 4));
}

// Size 10 gives 130 / 8 = 16; the result stays between 1 and kMaxTextExtent.
std::int32_t TFixedMetrics::LineHeight(std::int32_t PointSize) {
  const std::int64_t H = std::max<std::int64_t>(1, (13 * static_cast<std::int64_t>(PointSize)) / 8);
  return static_cast<std::int32_t>(std::min<std::int64_t>(H, kMaxTextExtent));
}

TFontHandle TFixedMetrics::CreateFont(const TFont& Font) {
  ++FontsMade;
  const std::int32_t Line = LineHeight(Font.Size);
  // The descent is what the ascent leaves, so the two always add up to the line: a line of 16
  // splits into 160 / 13 = 12 and 4.
  const auto Ascent = static_cast<std::int32_t>(static_cast<std::int64_t>(Line) * 10 / 13);
  return std::make_shared<const TFixedFont>(Font, TFontMetrics{Ascent, Line - Ascent, Line});
}

// Counts UTF-16 code units, so a surrogate pair is two characters wide: five units at size 10
// measure 5 * 7 = 35.
std::int32_t TFixedMetrics::MeasureWidth(std::u16string_view Text, const TPlatformFont& Font) {
  ++Calls;
  const std::int64_t Unit = std::min<std::int64_t>(CharWidth(Font.Font().Size), kMaxTextExtent);
  const std::uint64_t Count = Text.size();
  std::int64_t W = kMaxTextExtent;
  // Dividing the limit instead of multiplying first keeps a very long text from overflowing; it
  // gets kMaxTextExtent.
  if (Count <= static_cast<std::uint64_t>(kMaxTextExtent / Unit)) W = static_cast<std::int64_t>(Count) * Unit;
  return static_cast<std::int32_t>(W);
}

THeadlessHost::THeadlessHost() : FMeasurer(&FOwnMetrics) {}

// Only the address is kept, so Measurer has to outlive the host's use of it.
THeadlessHost::THeadlessHost(ITextMeasurer& Measurer) : FMeasurer(&Measurer) {}

// Counts every call, even with unchanged bounds. Only the width is limited, and a MaxApplyWidth of
// 0 or less sets no limit.
void THeadlessHost::ApplyBounds(const TBounds& Bounds) {
  ++ApplyBoundsCount;
  FBounds = Bounds;
  if (MaxApplyWidth > 0 && FBounds.Width > MaxApplyWidth) FBounds.Width = MaxApplyWidth;
}

void THeadlessHost::SetCursor(TCursor Value) {
  // Counts calls, not changes: setting the same cursor again adds one too.
  ++CursorChangeCount;
  Cursor = Value;
}

void TRecordingCanvas::Rectangle(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  Rectangles.push_back(
      TRectangleCall{TRect{Left, Top, Right, Bottom}, PenColor(), PenWidth(), BrushStyle(), BrushColor()});
}

void TRecordingCanvas::LineTo(std::int32_t X, std::int32_t Y) {
  // Recorded before the base call, while FPenX and FPenY still hold the line's start.
  Lines.push_back(TLineCall{FPenX, FPenY, X, Y, PenColor(), PenWidth()});
  TStateCanvas::LineTo(X, Y);
}

void TRecordingCanvas::DrawText(std::u16string_view Text, const TRect& Rect) {
  // The text is copied, as the view may not outlive the call, along with the font and brush of
  // this moment.
  Texts.push_back(TTextCall{std::u16string(Text), Rect, Font(), BrushStyle(), BrushColor(), TextDirection()});
}

void TRecordingCanvas::DrawTextPart(std::u16string_view Text, const TRect& Rect, const TTextPart& Part) {
  TextParts.push_back(TTextPartCall{std::u16string(Text), Rect, Part, Font()});
}

// Empties the records only; the pen, brush and font set stay.
void TRecordingCanvas::Clear() {
  Texts.clear();
  TextParts.clear();
  Rectangles.clear();
  Lines.clear();
  FocusRects.clear();
}

}  // namespace kx
