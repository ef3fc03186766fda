// SPDX-License-Identifier: MIT
// The core's drawing surface over a QPainter.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QRect>

#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "kxlabel/platform.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_widgets_export.h"

namespace kxqt {

// The Qt layer's own: a resolved font and a text shaped in it.
struct TQtFontEntry;
struct TQtShapedText;

// Pen, brush and font are plain state; each drawing call applies them.
// System colours resolve through Palette in its current colour group, the
// default text colour (clWindowText) through the Foreground role. Links
// (SetTextRole) of a palette in the Disabled group are drawn in that
// group's Link colour, as Qt's labels draw them. Starts with a black
// one-pixel pen, a solid white brush and the default TFont. Drawing is
// clipped to the painter's clip (or its device) before anything is
// computed, so items far outside the visible area cost nothing.
//
// On a raster device text is drawn from shaped glyph runs kept per font;
// on any other device (PDF, SVG, printers, pictures) through
// QPainter::drawText, so that it stays text there.
//
// With SetMergesGlyphRuns(true), on a raster device, the glyphs of
// consecutive texts in one font and colour that need no clip are held back
// and drawn as one run: the same pixels as drawing them one text at a time,
// for a fraction of Qt's cost per call. The canvas draws them before
// anything else it draws, when Flush or Painter is called, and when it
// goes; whoever ends the painter or draws on it by other means first calls
// Flush.
class KX_WIDGETS_EXPORT TQtCanvas final : public kx::ICanvas {
 public:
  TQtCanvas(QPainter& Painter, const QPalette& Palette, TQtFontCache& Fonts,
            QPalette::ColorRole Foreground = QPalette::WindowText);
  ~TQtCanvas() override;
  TQtCanvas(const TQtCanvas&) = delete;
  TQtCanvas& operator=(const TQtCanvas&) = delete;

  void SetPenColor(kx::TColor Color) override { FPenColor = Color; }
  kx::TColor PenColor() const override { return FPenColor; }
  void SetPenWidth(std::int32_t Width) override { FPenWidth = Width; }
  std::int32_t PenWidth() const override { return FPenWidth; }
  void SetBrushColor(kx::TColor Color) override;
  kx::TColor BrushColor() const override { return FBrushColor; }
  void SetBrushStyle(kx::TBrushStyle Style) override { FBrushStyle = Style; }
  kx::TBrushStyle BrushStyle() const override { return FBrushStyle; }
  void SetFont(const kx::TFontHandle& Font, kx::TColor Color) override;
  // A format instead of a font (for drawing of one's own, in background
  // handlers): resolved through the canvas's font cache.
  void SetFont(const kx::TFont& Font);
  // The format of the font set last, in its colour.
  const kx::TFont& Font() const { return FFont; }
  // The direction of the painter's text layout while DrawText draws; the
  // painter's own layout direction plays no part.
  void SetTextDirection(kx::TTextDirection Direction) override { FTextDirection = Direction; }
  kx::TTextDirection TextDirection() const override { return FTextDirection; }

  // Fills the rectangle with a solid brush, then draws the pen's outline
  // inside it: a band of max(1, pen width) pixels along each edge, so the
  // figure covers exactly (Left, Top) to (Right - 1, Bottom - 1).
  void Rectangle(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) override;
  void MoveTo(std::int32_t X, std::int32_t Y) override;
  // Horizontal and vertical lines are bands of the pen width centred on the
  // line (the extra pixel of an even width goes up or left), end point
  // excluded; other lines are drawn with flat caps.
  void LineTo(std::int32_t X, std::int32_t Y) override;
  // One line from the box's top-left corner, clipped to the box; with a solid
  // brush its colour is filled behind the drawn characters (their advance
  // width and the font's line height, within the box).
  void DrawText(std::u16string_view Text, const kx::TRect& Rect) override;
  // The whole text as DrawText draws it, clipped to the part's band.
  void DrawTextPart(std::u16string_view Text, const kx::TRect& Rect, const kx::TTextPart& Part) override;
  // Pixels along the inside of the edges alternate black and white, so the
  // mark shows on any background (the classic dotted focus outline).
  void DrawFocusRect(const kx::TRect& Rect) override;
  // The painter's clip (or, without one, its device) in logical
  // coordinates: the label skips the items outside it.
  kx::TRect ClipRect() const override;
  void SetTextRole(kx::TTextRole Role) override { FTextRole = Role; }

  // Images for background handlers, at their natural size.
  void Draw(std::int32_t X, std::int32_t Y, const QImage& Image);
  void Draw(std::int32_t X, std::int32_t Y, const QPixmap& Pixmap);

  // Off at first: every text is drawn as it comes.
  void SetMergesGlyphRuns(bool On);
  bool MergesGlyphRuns() const { return FMerges; }
  // Draws the glyphs held back.
  void Flush();
  // Some drawing call was made since the canvas was made.
  bool Used() const { return FUsed; }
  // Everything drawn since the canvas was made gives the same pixels
  // wherever the painter's device transformation puts it, moved by whole
  // device pixels: fills and lines along the axes, glyphs from Qt's glyph
  // cache or blended here. False once the canvas met a font Qt fills as
  // outlines at the painter's scale (whose curves flatten differently at
  // other coordinates) or, without tile cells, an underlined or struck-out
  // font at a scale other than 1, drew a slanted line or an image, or
  // handed its painter out.
  bool DrawnAlikeAtAnyWholeShift() const { return FAlikeAtAnyShift; }
  // For a painter drawing straight onto the target instead of into tiles of
  // Size device pixels whose grid starts at the painter's (0, 0): the
  // underlined and struck-out texts Qt draws at a scale other than 1 are
  // not counted against DrawnAlikeAtAnyWholeShift; the boxes of those that
  // a tile's or the target's edges would cut are kept instead (Redraw), for
  // the tiles to draw again. Set before drawing; 0, the default, for none.
  void SetTileCells(int Size) { FTileCells = Size; }
  // Those boxes, in the painter's coordinates (neighbours on a line as one).
  const std::vector<QRect>& Redraw() const { return FRedraw; }
  // On this painter, texts drawn from their shape are drawn by blending
  // their glyphs' coverages here instead of through Qt: the same pixels
  // (checked against Qt's drawing once per process), without Qt's cost per
  // glyph run and glyph. True on 32-bit images (Format_RGB32 and
  // Format_ARGB32_Premultiplied) at one device pixel per pixel with whole-
  // pixel offsets, the painter's default hints, opacity and composition,
  // and at most a rectangle for a clip; also on widgets whose painter
  // draws into such an image (a raster backing store, QWidget::render
  // into an image), when the part being painted is one rectangle.
  bool BlendsGlyphsItself() const;
  // The same under a painter that scales (a device pixel ratio other than
  // 1, with fonts that place glyphs at fractions of a pixel): coverages per
  // glyph and Qt's sub-pixel bucket, blended where Qt's raster engine puts
  // them (checked against Qt's drawing once per process and scale). True
  // on the same images and painter state, under a transformation that only
  // scales (alike both ways) and moves, with a clip of whole device pixels.
  bool BlendsGlyphsScaled() const;
  // The painter, for drawing on it directly: what the canvas held back is
  // drawn first, and the canvas takes the painter's clip afresh afterwards.
  QPainter& Painter();
  QColor Resolve(kx::TColor Color) const;
  // The colour text is drawn in: the font's, or for links of a disabled
  // palette the palette's.
  QColor TextColor() const;

 private:
  // The visible part of the surface in logical coordinates.
  QRect VisibleArea() const;
  // DrawText of a text drawn from its shape; Box is the visible part of
  // the item's box.
  void DrawShaped(const TQtShapedText& Shape, const QRect& Box, std::int64_t Left, std::int64_t Baseline,
                  std::int64_t Bottom);
  bool InkAsOnScratch() const;
  // Qt fills the glyphs of Entry as outlines on this painter (large sizes).
  bool OutlineSized(const TQtFontEntry& Entry) const;
  // Text whose glyphs Qt fills as outlines: Draw draws it in squares of the
  // device's pixel grid (given the square's rectangle in the painter's
  // coordinates), each whole and unclipped, which are then put on the
  // device under the clip to Box: a filled outline's pixels depend on the
  // clip it is filled under. False, drawing nothing, off pixels and under
  // transformations other than a move and a scale.
  bool DrawInSquares(const QRect& Box, const std::function<void(QPainter&, const QRectF&)>& Draw);
  // DrawText of a text drawn from its shape under a scale, when
  // BlendsGlyphsScaled: false, drawing nothing, where Qt must draw it (a
  // glyph not known, or pixels that a clip to the item's box would cut).
  bool DrawScaled(const TQtShapedText& Shape, const kx::TRect& Rect, const QRect& Box, std::int64_t Left,
                  std::int64_t Top);
  // The image the painter's engine draws into (the device, or the backing
  // store of a widget), or null.
  QImage* TargetImage() const;
  // The painter's engine rasterises: glyph runs may be used.
  bool DrawsPixels() const;
  // Sets the painter's pen to draw text in Color (outside save/restore).
  void UseTextPen(const QColor& Color);

  QPainter& FPainter;
  QPalette FPalette;
  TQtFontCache& FFonts;
  QPalette::ColorRole FForeground;
  kx::TTextRole FTextRole = kx::trPlain;
  kx::TColor FPenColor = kx::clBlack;
  std::int32_t FPenWidth = 1;
  kx::TColor FBrushColor = kx::clWhite;
  kx::TBrushStyle FBrushStyle = kx::bsSolid;
  kx::TFont FFont;
  kx::TTextDirection FTextDirection = kx::tdLeftToRight;
  kx::TFontHandle FFontHandle;
  std::shared_ptr<const TQtFontEntry> FFontEntry;
  std::int32_t FPenX = 0;
  std::int32_t FPenY = 0;
  // Text drawn without a clip sets the painter's pen outside save/restore;
  // the pen it found is given back when the canvas goes.
  QPen FTextPen;
  std::optional<QPen> FPainterPen;
  // VisibleArea, found once: only the canvas changes the clip while it
  // draws (and sets it back), and Painter() forgets it; the same for
  // InkAsOnScratch.
  mutable std::optional<QRect> FVisible;
  mutable std::optional<bool> FAsOnScratch;
  mutable std::optional<bool> FBlits;
  // The painter's whole-pixel translation into the target image, and the
  // part of that image being painted, while FBlits is known.
  mutable std::optional<QPoint> FDeviceShift;
  mutable QRect FSystemClip;
  // BlendsGlyphsScaled, found once as FBlits: the painter's transformation
  // and the device pixels it may draw on.
  mutable std::optional<bool> FScaledBlits;
  mutable QTransform FScaledTransform;
  mutable QRect FScaledClip;
  struct TScaledGlyph;
  std::vector<TScaledGlyph> FScaledGlyphs;
  // DrawTextPart is drawing.
  bool FInPart = false;
  bool FMerges = false;
  bool FUsed = false;
  bool FAlikeAtAnyShift = true;
  int FTileCells = 0;
  std::vector<QRect> FRedraw;
  void NoteDecorated(const kx::TRect& Rect, const QRect& Box, const TQtFontEntry& Entry);
  // Whether Entry's glyphs are drawn from Qt's glyph cache at the
  // painter's scale; FAlikeAtAnyShift goes when they may not be.
  void CheckCachedGlyphs(const TQtFontEntry& Entry);
  // Glyphs held back to be drawn as one run.
  struct TPendingGlyphs;
  std::unique_ptr<TPendingGlyphs> FPending;
};

}  // namespace kxqt
