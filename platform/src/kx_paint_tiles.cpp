// SPDX-License-Identifier: MIT
#include "kx_paint_tiles.h"

#include <QPaintEngine>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kxqt {
namespace {

// Fills Part of Buffer (pixels) with Color, replacing what was there.
void FillPixels(QImage& Buffer, const QRect& Part, const QColor& Color) {
  const QRgb Pixel = qPremultiply(Color.rgba());
  for (int Y = Part.top(); Y <= Part.bottom(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Buffer.scanLine(Y));
    std::fill(Line + Part.left(), Line + Part.left() + Part.width(), Pixel);
  }
}

// Scale of Target's transformation when it is the same both ways and
// unrotated; 0 otherwise.
qreal PlainScale(const QPainter& Target) {
  const QTransform& T = Target.deviceTransform();
  if (T.type() > QTransform::TxScale) return 0;
  const qreal Scale = T.m11();
  return Scale > 0 && T.m22() == Scale ? Scale : 0;
}

int FloorDiv(int A, int B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }

// The image Target's engine writes into (its device, or the backing store
// or image a widget painter is redirected to), or null.
QImage* TargetImage(QPainter& Target) {
  QPaintEngine* Engine = Target.paintEngine();
  QPaintDevice* Device = Engine != nullptr ? Engine->paintDevice() : nullptr;
  if (Device == nullptr || Device->devType() != QInternal::Image) return nullptr;
  return static_cast<QImage*>(Device);
}

// Copies the part InTile of an opaque tile onto Target where drawImage
// would put it for Logical, row by row: Qt's drawImage of a tile at a
// scale other than 1 takes its scaled-image path, several times slower than
// a copy, though the tile's pixels are the target's device pixels one to
// one. Where Qt's path rounds the mapped corner (a scale-only transform, a
// rectangle for a clip), the copy lands where it does. False, drawing
// nothing, where the copy would not be Qt's: other formats, painter state,
// a clip of the painter's own, or a clip of many rectangles at a corner
// between pixels (there Qt samples instead of rounding).
bool CopyOpaque(QPainter& Target, const QImage& Tile, const QRect& InTile, const QRectF& Logical) {
  QImage* Image = TargetImage(Target);
  if (Image == nullptr) return false;
  const QImage::Format Format = Image->format();
  if (Format != QImage::Format_RGB32 && Format != QImage::Format_ARGB32_Premultiplied) return false;
  if (Target.opacity() != 1.0 || Target.compositionMode() != QPainter::CompositionMode_SourceOver ||
      Target.hasClipping())
    return false;
  const QTransform& T = Target.deviceTransform();
  const QPointF Corner = T.map(Logical.topLeft());
  const QPointF End = T.map(Logical.bottomRight());
  if (!(std::abs(Corner.x()) < 1e8 && std::abs(Corner.y()) < 1e8)) return false;
  if (qRound(End.x() - Corner.x()) != InTile.width() || qRound(End.y() - Corner.y()) != InTile.height()) return false;
  const QPoint To(qRound(Corner.x()), qRound(Corner.y()));
  const QRegion System = Target.paintEngine()->systemClip();
  const bool Whole = Corner.x() == std::floor(Corner.x()) && Corner.y() == std::floor(Corner.y());
  if (System.rectCount() > 1 && !Whole) return false;
  const QRect Dest = QRect(To, InTile.size()) & Image->rect();
  const auto Copy = [&](const QRect& Into) {
    if (Into.isEmpty()) return;
    const std::size_t Bytes = static_cast<std::size_t>(Into.width()) * 4;
    for (int Y = Into.top(); Y <= Into.bottom(); ++Y) {
      const uchar* From = Tile.constScanLine(InTile.y() + Y - To.y()) + 4 * (InTile.x() + Into.x() - To.x());
      std::memcpy(Image->scanLine(Y) + 4 * Into.x(), From, Bytes);
    }
  };
  if (System.isEmpty()) {
    Copy(Dest);
  } else {
    for (const QRect& R : System) Copy(R & Dest);
  }
  return true;
}

}  // namespace

bool PaintsPixelsThroughTiles(const QPainter& Target) {
  const QPaintEngine* Engine = Target.paintEngine();
  return Engine != nullptr && Engine->type() == QPaintEngine::Raster && PlainScale(Target) > 0;
}

void PaintThroughTiles(QPainter& Target, const QRect& Area, const QColor& Ground, TTileGround Fill,
                       const std::function<bool(QPainter&)>& Draw) {
  const qreal Scale = PlainScale(Target);
  if (Area.isEmpty() || Scale <= 0) return;
  const bool Opaque = Fill == TTileGround::WhereNothingDrawn && Ground.alpha() == 255;
  const QImage::Format Format = Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  // The area in device pixels of the widget's own picture, whose origin is
  // the widget's (0, 0).
  const QRect Pixels =
      QRectF(Area.x() * Scale, Area.y() * Scale, Area.width() * Scale, Area.height() * Scale).toAlignedRect();
  const int FirstRow = FloorDiv(Pixels.top(), kPaintTileSize);
  const int LastRow = FloorDiv(Pixels.bottom(), kPaintTileSize);
  const int FirstColumn = FloorDiv(Pixels.left(), kPaintTileSize);
  const int LastColumn = FloorDiv(Pixels.right(), kPaintTileSize);
  // The buffer holds a tile from its top left corner as far as the area
  // reaches into it, for this paint alone: a small widget's paint needs a
  // small one, and no widget holds one between its paints (the allocator
  // hands the same memory to the next paint). A tile that is opaque
  // throughout is a 32-bit image without alpha, which Qt copies to the
  // target as it stands instead of blending it; the same drawing on opaque
  // pixels gives the same pixels in both formats.
  const int NeedWidth = FirstColumn == LastColumn ? Pixels.right() + 1 - FirstColumn * kPaintTileSize : kPaintTileSize;
  const int NeedHeight = FirstRow == LastRow ? Pixels.bottom() + 1 - FirstRow * kPaintTileSize : kPaintTileSize;
  QImage Buffer(NeedWidth, NeedHeight, Format);
  if (Buffer.isNull()) return;
  Buffer.setDevicePixelRatio(Scale);

  for (int Row = FirstRow; Row <= LastRow; ++Row) {
    for (int Column = FirstColumn; Column <= LastColumn; ++Column) {
      const QRect Tile(Column * kPaintTileSize, Row * kPaintTileSize, kPaintTileSize, kPaintTileSize);
      const QRect Part = Tile & Pixels;
      if (Part.isEmpty()) continue;
      const QRect InTile = Part.translated(-Tile.topLeft());
      const QRectF Logical(Part.x() / Scale, Part.y() / Scale, Part.width() / Scale, Part.height() / Scale);
      if (!Opaque) FillPixels(Buffer, InTile, Ground);
      bool Drawn = false;
      {
        QPainter Painter(&Buffer);
        Painter.translate(-Tile.x() / Scale, -Tile.y() / Scale);
        Painter.setClipRect(Logical);
        Drawn = Draw(Painter);
      }
      if (Opaque && !Drawn) FillPixels(Buffer, InTile, Ground);
      if (!Opaque || !CopyOpaque(Target, Buffer, InTile, Logical)) Target.drawImage(Logical, Buffer, QRectF(InTile));
    }
  }
}

}  // namespace kxqt
