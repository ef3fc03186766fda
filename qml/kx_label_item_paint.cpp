// SPDX-License-Identifier: MIT
// The QML label's painting: the engine paints the tiles it asked to repaint
// on the GUI thread (updatePolish), the scene graph takes them on the
// render thread (updatePaintNode).
#include <QPainter>
#include <QQuickWindow>
#include <QTransform>

#include <algorithm>

#include "kx_label_item.h"
#include "kx_label_item_p.h"
#include "kx_paint_tiles.h"
#include "kxqt/kx_canvas.h"

namespace kxqt {

namespace {

// A picture of up to this many device pixels is painted whole (16 tiles of
// 512 x 512, 16 MB); a larger one only near its viewport.
constexpr qint64 kWholePicturePixels = qint64{16} * kPaintTileSize * kPaintTileSize;

}  // namespace

void TKxLabelItemPrivate::SchedulePolish() {
  // Qt Quick polishes an item once a frame however often it is asked.
  if (Q.window() != nullptr) Q.polish();
}

void TKxLabelItemPrivate::Repaint() {
  Tiles.Invalidate();
  SchedulePolish();
}

void TKxLabelItemPrivate::Repaint(const kx::TRect& Rect) {
  const auto Clamp = [](std::int64_t V) {
    return static_cast<int>(std::clamp<std::int64_t>(V, -(std::int64_t{1} << 30), std::int64_t{1} << 30));
  };
  const int Left = Clamp(Rect.Left);
  const int Top = Clamp(Rect.Top);
  const QRect Area(Left, Top, Clamp(std::int64_t{Rect.Right} - Left), Clamp(std::int64_t{Rect.Bottom} - Top));
  if (Area.isEmpty()) return;
  // At a fractional ratio the edge of a box falls inside a device pixel
  // that the box beside it draws into too.
  Tiles.Invalidate(Area.adjusted(-1, -1, 1, 1));
  SchedulePolish();
}

std::optional<QRect> TKxLabelItemPrivate::WantedTiles() const {
  const QSize Pixels = Tiles.PictureSize();
  if (qint64{Pixels.width()} * Pixels.height() <= kWholePicturePixels) return std::nullopt;
  const QQuickItem* Viewport = Q.viewportItem();
  if (Viewport == nullptr) return std::nullopt;
  // The viewport's visible area in the picture, a tile more every way so
  // that scrolling finds the next tiles painted.
  const QRectF Seen = Q.mapRectFromItem(Viewport, Viewport->clipRect()).translated(-Origin());
  const qreal R = Tiles.Ratio();
  const QRect Area = QRectF(Seen.x() * R, Seen.y() * R, Seen.width() * R, Seen.height() * R).toAlignedRect();
  return Area.adjusted(-kPaintTileSize, -kPaintTileSize, kPaintTileSize, kPaintTileSize);
}

void TKxLabelItemPrivate::WatchViewport(bool On) {
  QQuickWindow* W = Q.window();
  if (On == static_cast<bool>(ViewportWatch)) return;
  if (!On) {
    QObject::disconnect(ViewportWatch);
    ViewportWatch = {};
    Q.setFlag(QQuickItem::ItemObservesViewport, false);
    return;
  }
  if (W == nullptr) return;
  // The nearest Flickable is the viewport from now on.
  Q.setFlag(QQuickItem::ItemObservesViewport, true);
  ViewportWatch = QObject::connect(W, &QQuickWindow::afterAnimating, &Q, [this] { FollowViewport(); });
}

void TKxLabelItemPrivate::FollowViewport() {
  if (Tiles.NeedsPaint(WantedTiles())) SchedulePolish();
}

QSGTexture::Filtering TKxLabelItemPrivate::Filtering() const {
  // Texels fall on device pixels one to one when the item is only moved:
  // the nearest texel keeps the text sharp also at fractional positions
  // (a ListView flicked to a fractional contentY). Scaled or rotated, the
  // texture is smoothed.
  bool Ok = false;
  const QTransform T = Q.itemTransform(nullptr, &Ok);
  if (Ok && T.type() <= QTransform::TxTranslate) return QSGTexture::Nearest;
  return Q.smooth() ? QSGTexture::Linear : QSGTexture::Nearest;
}

void TKxLabelItemPrivate::PaintTiles() {
  if (Q.window() == nullptr || !Eng) return;
  const QPointer<TKxLabelItem> Self(&Q);
  FollowDevicePixelRatio();
  if (!Self) return;
  Settle();
  Tiles.Resize(QSize(std::max(0, Box.Width), std::max(0, Box.Height)), Ratio);
  const std::optional<QRect> Wanted = WantedTiles();
  WatchViewport(Wanted.has_value());
  if (!Q.isVisible()) return;
  const QPalette Palette = Colors();
  const bool New = Tiles.Paint(Wanted, [&](QPainter& Painter) {
    TQtCanvas Canvas(Painter, Palette, Measurer.FontCache(), QPalette::WindowText);
    Canvas.SetMergesGlyphRuns(true);
    Eng->Paint(Canvas);
  });
  if (New) Q.update();
}

void TKxLabelItem::updatePolish() {
  QQuickItem::updatePolish();
  d->PaintTiles();
}

QSGNode* TKxLabelItem::updatePaintNode(QSGNode* Old, UpdatePaintNodeData*) {
  QQuickWindow* W = window();
  if (W == nullptr) {
    delete Old;
    return nullptr;
  }
  bool Lost = false;
  QSGNode* Root = d->Tiles.Sync(Old, *W, d->Origin(), d->Filtering(), Lost);
  // Painting belongs to the GUI thread, which this may not be.
  if (Lost)
    QMetaObject::invokeMethod(
        this, [this] { d->Repaint(); }, Qt::QueuedConnection);
  return Root;
}

}  // namespace kxqt
