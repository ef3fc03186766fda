// SPDX-License-Identifier: MIT
// Drawing glyphs from their coverage ourselves, onto the 32-bit images the
// label paints in: the very pixels Qt's raster engine gives a glyph from its
// glyph cache in a solid pen (the same blend, checked against Qt's own
// drawing once per process), without Qt's costs per glyph run and per glyph
// (font engine and glyph cache look-ups, clipping set-up), which are most of
// what drawing a word costs.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

namespace kxqt {

// The coverage of one glyph as Qt's glyph cache gives it for a whole-pixel
// position (0 none, 255 full), in the box where drawing it alone touched
// pixels, relative to the glyph's origin on the baseline.
struct TGlyphBitmap {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  // Row after row, Stride bytes apart: each row's Width bytes and at least
  // three of 0, so that four bytes may be read from any pixel of a row.
  int Stride = 0;
  std::vector<std::uint8_t> Coverage;

  // The glyph's pixels blended over Ground in Pen (premultiplied), laid out
  // as Coverage, from the second call in a row with the same pen and
  // ground on (null before): they are kept for the pen and ground of the
  // last call, which are nearly always those of the next (a bitmap belongs
  // to one thread's caches).
  const quint32* Over(quint32 Pen, quint32 Ground) const;
  // Those pixels are kept for Pen and Ground.
  bool IsOver(quint32 Pen, quint32 Ground) const { return OverMet && OverPen == Pen && OverGround == Ground; }

 private:
  mutable quint32 OverPen = 0;
  mutable quint32 OverGround = 0;
  mutable bool OverMet = false;
  mutable std::vector<quint32> OverPixels;
};

namespace detail {

// True when BlitGlyph gives exactly the pixels Qt draws on this system:
// Qt's blend is drawn and compared once per process, over opaque and
// translucent pixels, in opaque and translucent pens.
bool GlyphBlitsMatchQt();

// A pen colour as Qt's raster engine blends it: premultiplied at 16 bits a
// channel, then taken to 8.
quint32 PenPixel(const QColor& Color);

// Blends Glyph, whose origin lies at (X, Y) in Image's pixels, in Color
// (premultiplied ARGB) over the image's pixels inside Clip (which lies
// inside the image). Image is Format_RGB32 or Format_ARGB32_Premultiplied.
void BlitGlyph(QImage& Image, const QRect& Clip, int X, int Y, const TGlyphBitmap& Glyph, quint32 Color);

// The box of the pixels that are not fully transparent inside Area of a
// 32-bit image (premultiplied: any coverage makes a pixel non-zero), in
// the image's coordinates; empty when there are none.
QRect InkedBox(const QImage& Image, const QRect& Area);

// The coverage of what drawing touched on a transparent image in a black
// pen, inside Box: the alpha of each pixel. Null when a pixel there has
// colour of its own (a colour glyph), which coverage cannot give.
std::shared_ptr<const TGlyphBitmap> CoverageOf(const QImage& Scratch, const QRect& Box, QPoint Origin);

}  // namespace detail
}  // namespace kxqt
