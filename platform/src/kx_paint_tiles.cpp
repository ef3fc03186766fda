// SPDX-License-Identifier: MIT
#include "kx_paint_tiles.h"

#include <QPaintEngine>
#include <QScopeGuard>
#include <QTransform>

#include <algorithm>
#include <cmath>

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

// The thread's tile buffers, and whether a paint is using them now. A tile
// that is opaque throughout is a 32-bit image without alpha, which Qt copies
// to the target as it stands instead of blending it; the same drawing on
// opaque pixels gives the same pixels in both formats.
struct TSharedTile {
  QImage Blended;
  QImage Opaque;
  bool InUse = false;
};
thread_local TSharedTile SharedTile;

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
  // A widget painted from inside another's Draw (a background handler
  // rendering a widget) must not draw over the tile being built.
  QImage Own;
  const bool Nested = SharedTile.InUse;
  QImage& Buffer = Nested ? Own : Opaque ? SharedTile.Opaque : SharedTile.Blended;
  SharedTile.InUse = true;
  const auto Release = qScopeGuard([Nested] {
    if (!Nested) SharedTile.InUse = false;
  });
  // The area in device pixels of the widget's own picture, whose origin is
  // the widget's (0, 0).
  const QRect Pixels =
      QRectF(Area.x() * Scale, Area.y() * Scale, Area.width() * Scale, Area.height() * Scale).toAlignedRect();
  if (Buffer.size() != QSize(kPaintTileSize, kPaintTileSize) || Buffer.format() != Format)
    Buffer = QImage(kPaintTileSize, kPaintTileSize, Format);
  if (Buffer.isNull()) return;
  Buffer.setDevicePixelRatio(Scale);

  const int FirstRow = FloorDiv(Pixels.top(), kPaintTileSize);
  const int LastRow = FloorDiv(Pixels.bottom(), kPaintTileSize);
  const int FirstColumn = FloorDiv(Pixels.left(), kPaintTileSize);
  const int LastColumn = FloorDiv(Pixels.right(), kPaintTileSize);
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
      Target.drawImage(Logical, Buffer, QRectF(InTile));
    }
  }
}

}  // namespace kxqt
