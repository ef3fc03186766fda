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
#include <QRawFont>
#include <QRect>
#include <QtGlobal>

#include <array>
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

// The pixel size from which Qt's raster engine no longer draws glyphs from
// its glyph cache (Qt's default, or what QT_MAX_CACHED_GLYPH_SIZE sets) but
// fills them as outlines, where neighbours may blend into pixels that
// neither would touch alone: at a scale, the size times the scale.
int MaxCachedGlyphPixels();

// Glyphs under a painter that scales (device pixel ratios other than 1).
// Qt's raster engine then draws a glyph from its glyph cache at the
// fixed-point device position of its origin (1/64 pixel, truncated from the
// mapped position): its coverage for the sub-pixel bucket of that
// position's fraction, placed at the whole pixel below it and the row
// nearest to it. The coverage is read off Qt's own drawing of the glyph
// alone at a position of that bucket.
//
// Qt's bucket of a fixed-point device x (FreeType's four positions a pixel,
// as Qt 6 counts them: a fraction of 15/64 is still the first, 63/64 a
// fifth that lands a whole pixel on): 0 to 4.
int SubPixelBucket(int FixedX);
inline constexpr int kSubPixelBuckets = 5;

// The coverages of one font file's glyphs at one device scale.
class TScaledGlyphs {
 public:
  TScaledGlyphs(const QRawFont& Raw, qreal Scale, int PixelSize);
  const QRawFont& Raw() const { return FRaw; }
  qreal Scale() const { return FScale; }
  // Qt draws this font at this scale from its glyph cache in the buckets
  // SubPixelBucket gives: one glyph drawn at the fractions on both sides
  // of each bucket's edges shows exactly those edges (found once). False
  // for glyphs filled as outlines (too large) or placed at whole pixels.
  bool Usable();
  // The coverage of Glyph in Bucket, or null; Known tells whether it was
  // looked up (a null known coverage cannot be had: a colour glyph, or one
  // reaching far out of its box).
  const TGlyphBitmap* Find(quint32 Glyph, int Bucket, bool& Known) const;
  // Looks the coverages of Keys (Key(Glyph, Bucket)) up, in one drawing;
  // past kMaxGlyphs the store starts over first (coverages found before
  // are then gone).
  void Probe(const std::vector<std::uint64_t>& Keys);
  static constexpr std::size_t kMaxGlyphs = 4096 * kSubPixelBuckets;
  static std::uint64_t Key(quint32 Glyph, int Bucket) { return std::uint64_t{Glyph} * kSubPixelBuckets + Bucket; }
  std::size_t Size() const { return FOwned.size(); }

 private:
  // The coverages looked up, by glyph and bucket: a flat table per page of
  // kPageGlyphs glyph numbers, made when a glyph of it is first looked up
  // (a text's glyphs lie in a few pages). A slot holds null (not looked
  // up), &kUnreadable (looked up, none to be had) or the coverage.
  static constexpr quint32 kPageGlyphs = 64;
  static constexpr quint32 kMaxGlyphNumber = 0xFFFF;  // OpenType's glyph numbers
  using TPage = std::array<const TGlyphBitmap*, kPageGlyphs * kSubPixelBuckets>;
  static const TGlyphBitmap kUnreadable;
  const TGlyphBitmap*& Slot(quint32 Glyph, int Bucket);

  QRawFont FRaw;
  qreal FScale;
  int FPixelSize;
  std::int8_t FUsable = -1;
  std::vector<std::unique_ptr<TPage>> FPages;
  // What the slots point at, one a slot filled.
  std::vector<std::shared_ptr<const TGlyphBitmap>> FOwned;
};

// Draws each glyph of Glyphs alone with Qt under a painter scaled by
// Scale, its origin at device x fraction Fractions[I] (in 1/64 pixel), and
// gives its coverage relative to the whole pixel of its origin (null where
// its pixels cannot be read: colour, or out of reach).
std::vector<std::shared_ptr<const TGlyphBitmap>> ProbeScaled(const QRawFont& Raw, qreal Scale, int PixelSize,
                                                             const std::vector<quint32>& Glyphs,
                                                             const std::vector<int>& Fractions);

// True when blending coverages as TScaledGlyphs gives them, at the places
// Qt computes, gives exactly the pixels Qt draws under a painter scaled by
// Scale (a text at several fractional offsets, both image formats, several
// grounds and pens; checked once per process and scale).
bool ScaledBlitsMatchQt(qreal Scale);

}  // namespace detail
}  // namespace kxqt
