// SPDX-License-Identifier: MIT
// Headless implementations of the platform interface: fixed text metrics,
// a host that only stores what it is told, and canvases that draw nothing
// (one of them records the calls). Used by the tests and the command-line
// tool; two hosts never share state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/export.h"
#include "kxlabel/platform.h"
#include "kxlabel/types.h"

namespace kx {

// Metrics that depend on the font size alone: for P points every UTF-16
// code unit is max(1, floor(3P/4)) px wide and a line is max(1, floor(13P/8))
// px high, the baseline at 10/13 of it (8 points: 6 px a code unit, 13 px a
// line, ascent 10). Saturates at kMaxTextExtent.
class KX_CORE_EXPORT TFixedMetrics final : public ITextMeasurer {
 public:
  TFontHandle CreateFont(const TFont& Font) override;
  std::int32_t MeasureWidth(std::u16string_view Text, const TPlatformFont& Font) override;
  // The widths never change. Every layout asks before it keeps widths and
  // fonts (Asked counts it, for tests that a write laid out or not).
  std::uint64_t WidthsGeneration() const override {
    ++Asked;
    return 1;
  }

  static std::int32_t CharWidth(std::int32_t PointSize);
  static std::int32_t LineHeight(std::int32_t PointSize);
  // Counts every measuring (of a width, or of a text in a format), for
  // tests of how much measuring a layout does; fonts made are counted
  // apart.
  std::int64_t Calls = 0;
  std::int64_t FontsMade = 0;
  mutable std::int64_t Asked = 0;
};

// A host that stores bounds as given, counts repaint requests (and keeps
// the rectangles of those for a part) and records the cursor. Loading,
// designing and visibility are plain settable flags.
class KX_CORE_EXPORT THeadlessHost final : public ILabelHost {
 public:
  THeadlessHost();                                  // uses its own TFixedMetrics
  explicit THeadlessHost(ITextMeasurer& Measurer);  // uses Measurer (not owned)
  THeadlessHost(const THeadlessHost&) = delete;
  THeadlessHost& operator=(const THeadlessHost&) = delete;

  TBounds Bounds() const override { return FBounds; }
  void ApplyBounds(const TBounds& Bounds) override;
  void Invalidate() override { ++InvalidateCount; }
  void InvalidateRect(const TRect& Rect) override {
    ++InvalidateCount;
    InvalidatedRects.push_back(Rect);
  }
  void SetCursor(TCursor Cursor) override;
  bool IsLoading() const override { return Loading; }
  bool IsDesigning() const override { return Designing; }
  bool IsVisible() const override { return Visible; }
  ITextMeasurer& Measurer() override { return *FMeasurer; }

  bool Loading = false;
  bool Designing = false;
  bool Visible = true;
  // Every repaint request, of the whole control or of a part.
  int InvalidateCount = 0;
  // The rectangles of the requests for a part, in order.
  std::vector<TRect> InvalidatedRects;
  int ApplyBoundsCount = 0;
  int CursorChangeCount = 0;
  TCursor Cursor = crDefault;
  // When set (> 0), ApplyBounds clamps the width to it, like a platform
  // that enforces a size constraint.
  std::int32_t MaxApplyWidth = 0;

 private:
  TFixedMetrics FOwnMetrics;
  ITextMeasurer* FMeasurer;
  TBounds FBounds;
};

// Keeps the canvas state (pen, brush, font) and draws nothing.
class KX_CORE_EXPORT TStateCanvas : public ICanvas {
 public:
  void SetPenColor(TColor Color) override { FPenColor = Color; }
  TColor PenColor() const override { return FPenColor; }
  void SetPenWidth(std::int32_t Width) override { FPenWidth = Width; }
  std::int32_t PenWidth() const override { return FPenWidth; }
  void SetBrushColor(TColor Color) override {
    FBrushColor = Color;
    FBrushStyle = bsSolid;
  }
  TColor BrushColor() const override { return FBrushColor; }
  void SetBrushStyle(TBrushStyle Style) override { FBrushStyle = Style; }
  TBrushStyle BrushStyle() const override { return FBrushStyle; }
  void SetFont(const TFontHandle& Font, TColor Color) override {
    FFont = Font ? Font->Font() : TFont{};
    FFont.Color = Color;
  }
  // The format of the font set last, in its colour.
  const TFont& Font() const { return FFont; }
  void SetTextDirection(TTextDirection Direction) override { FTextDirection = Direction; }
  TTextDirection TextDirection() const override { return FTextDirection; }
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void MoveTo(std::int32_t X, std::int32_t Y) override {
    FPenX = X;
    FPenY = Y;
  }
  void LineTo(std::int32_t X, std::int32_t Y) override {
    FPenX = X;
    FPenY = Y;
  }
  void DrawText(std::u16string_view, const TRect&) override {}
  void DrawFocusRect(const TRect&) override {}

 protected:
  std::int32_t FPenX = 0;
  std::int32_t FPenY = 0;

 private:
  TColor FPenColor = clBlack;
  std::int32_t FPenWidth = 1;
  TColor FBrushColor = clWhite;
  TBrushStyle FBrushStyle = bsSolid;
  TFont FFont;
  TTextDirection FTextDirection = tdLeftToRight;
};

// A canvas that draws nothing at all.
class KX_CORE_EXPORT TNullCanvas final : public TStateCanvas {};

// A canvas that records what would be drawn, with the state in force.
class KX_CORE_EXPORT TRecordingCanvas final : public TStateCanvas {
 public:
  struct TTextCall {
    std::u16string Text;
    TRect Rect;
    TFont Font;
    TBrushStyle BrushStyle = bsSolid;
    TColor BrushColor = clNone;
    TTextDirection Direction = tdLeftToRight;
  };
  struct TRectangleCall {
    TRect Rect;
    TColor PenColor = clNone;
    std::int32_t PenWidth = 0;
    TBrushStyle BrushStyle = bsSolid;
    TColor BrushColor = clNone;
  };
  struct TLineCall {
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TColor PenColor = clNone;
    std::int32_t PenWidth = 0;
  };

  void Rectangle(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) override;
  void LineTo(std::int32_t X, std::int32_t Y) override;
  struct TTextPartCall {
    std::u16string Text;
    TRect Rect;
    TTextPart Part;
    TFont Font;
  };

  void DrawText(std::u16string_view Text, const TRect& Rect) override;
  void DrawTextPart(std::u16string_view Text, const TRect& Rect, const TTextPart& Part) override;
  void DrawFocusRect(const TRect& Rect) override { FocusRects.push_back(Rect); }
  void Clear();

  std::vector<TTextCall> Texts;
  std::vector<TTextPartCall> TextParts;
  std::vector<TRectangleCall> Rectangles;
  std::vector<TLineCall> Lines;
  std::vector<TRect> FocusRects;
};

}  // namespace kx
