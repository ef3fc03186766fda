// SPDX-License-Identifier: MIT
#include "kx_paint_straight.h"

#include <QImage>
#include <QPaintEngine>
#include <QTransform>

#include <cmath>

namespace kxqt {
namespace {

bool Whole(qreal V) { return std::abs(V) < 1e8 && V == std::floor(V); }

constexpr int kMaxStraightRows = 4096;

}  // namespace

bool PaintsStraight(const QPainter& Target) {
  QPaintEngine* Engine = Target.paintEngine();
  if (Engine == nullptr || Engine->type() != QPaintEngine::Raster) return false;
  QPaintDevice* Device = Engine->paintDevice();
  if (Device == nullptr || Device->devType() != QInternal::Image) return false;
  const auto* Image = static_cast<const QImage*>(Device);
  const QImage::Format Format = Image->format();
  if (Format != QImage::Format_RGB32 && Format != QImage::Format_ARGB32_Premultiplied) return false;
  // A window rendered whole at ratio 2 (13,578 rows) painted several times
  // slower straight than through the tiles, in page faults of allocations
  // that grow with the image's height (likely Qt's clip data, a line per
  // row, made for each clip the canvas sets); tall images keep the tiles.
  if (Image->height() > kMaxStraightRows) return false;
  if (Target.opacity() != 1.0 || Target.compositionMode() != QPainter::CompositionMode_SourceOver ||
      Target.hasClipping() || Target.renderHints() != QPainter::TextAntialiasing)
    return false;
  const QTransform& T = Target.deviceTransform();
  if (T.type() > QTransform::TxScale || T.m11() != T.m22() || !(T.m11() > 0)) return false;
  return Whole(T.m11() * 2) && T.m11() <= 64 && Whole(T.dx()) && Whole(T.dy());
}

bool PaintStraight(QPainter& Target, const QRect& Area, const std::function<TStraightDrawing(QPainter&)>& Draw) {
  if (Area.isEmpty() || !PaintsStraight(Target)) return false;
  const qreal Scale = Target.deviceTransform().m11();
  // The device pixels the tiles would cover, in the widget's coordinates.
  const QRect Pixels =
      QRectF(Area.x() * Scale, Area.y() * Scale, Area.width() * Scale, Area.height() * Scale).toAlignedRect();
  const QRectF Logical(Pixels.x() / Scale, Pixels.y() / Scale, Pixels.width() / Scale, Pixels.height() / Scale);
  TStraightDrawing Drawn = TStraightDrawing::Nothing;
  Target.save();
  Target.setClipRect(Logical, Qt::IntersectClip);
  Drawn = Draw(Target);
  Target.restore();
  return Drawn == TStraightDrawing::AlikeAtAnyShift;
}

}  // namespace kxqt
