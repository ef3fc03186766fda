// SPDX-License-Identifier: MIT
// The picture of a QML label's text in tiles: painted on the GUI thread
// (where the label's fonts and caches live), handed to the scene graph as
// one image node per tile on the render thread, while the GUI thread waits
// for the synchronisation. Tiles are at most kPaintTileSize device pixels a
// side on the same grid as the widget's paint tiles, so a tile is painted
// under the translation the widget paints it with, and a change repaints
// only the tiles it touches. Moving the item repaints nothing: the nodes
// move with it.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSGTexture>
#include <QSize>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

class QPainter;
class QQuickWindow;
class QSGImageNode;
class QSGNode;

namespace kxqt {

class TTilePicture {
 public:
  TTilePicture() = default;
  TTilePicture(const TTilePicture&) = delete;
  TTilePicture& operator=(const TTilePicture&) = delete;

  // --- GUI thread ---------------------------------------------------------------
  // The picture covers Logical (logical pixels from the text's top left
  // corner) at Ratio; a new size or ratio drops every tile.
  void Resize(const QSize& Logical, qreal Ratio);
  // Drops every tile (the item goes to another window).
  void Clear();
  QSize PictureSize() const { return FPixels; }  // in device pixels
  qreal Ratio() const { return FRatio; }
  // Marks every tile, or those that a rectangle (logical pixels) reaches,
  // for painting.
  void Invalidate();
  void Invalidate(const QRect& Logical);
  // Paints the tiles that Wanted (device pixels of the picture; nullopt:
  // the whole picture) reaches and that are marked or new; drops the tiles
  // outside it. Draw paints the text with a painter in the picture's
  // logical coordinates, clipped to the tile. True when the scene graph
  // has something new to take.
  bool Paint(const std::optional<QRect>& Wanted, const std::function<void(QPainter&)>& Draw);
  // The tiles of Wanted (nullopt: all) that are missing or marked.
  bool NeedsPaint(const std::optional<QRect>& Wanted) const;
  // Tiles kept, and tiles painted so far (for tests and benchmarks).
  int TileCount() const { return static_cast<int>(FTiles.size()); }
  std::int64_t PaintedTiles() const { return FPainted; }

  // --- Render thread, while the GUI thread waits ----------------------------------
  // The node tree for the tiles, with the picture's top left corner at
  // Origin (the item's coordinates), from Old (the tree made last, or null
  // once the scene graph dropped it). Null when there is nothing to show;
  // Old is then deleted. Sets Lost when the scene graph dropped images
  // that were handed over before: the GUI thread paints every tile again.
  QSGNode* Sync(QSGNode* Old, QQuickWindow& Window, const QPointF& Origin, QSGTexture::Filtering Filtering, bool& Lost);

 private:
  using TKey = std::pair<int, int>;  // row, column
  struct TTile {
    QRect Pixels;  // in the picture, device pixels
    QImage Image;  // painted, not yet taken by the scene graph
    bool Marked = true;
  };
  // The keys of the tiles that Wanted reaches, clipped to the picture.
  template <typename TFunc>
  void ForTiles(const QRect& Wanted, TFunc&& F) const;
  QRectF NodeRect(const TTile& Tile) const;

  QSize FPixels;
  qreal FRatio = 1;
  std::map<TKey, TTile> FTiles;
  std::int64_t FPainted = 0;
  // Render side: the node of each tile and how they were placed.
  std::map<TKey, QSGImageNode*> FNodes;
  QPointF FOrigin;
  QSGTexture::Filtering FFiltering = QSGTexture::Nearest;
};

}  // namespace kxqt
