// SPDX-License-Identifier: MIT
#include "kx_label_item_tiles.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kx_paint_tiles.h"

namespace kxqt {

// Keeps a picture as a grid of tiles: changes mark tiles, Paint redraws the marked ones into
// images, and Sync turns those images into scene graph nodes. Resize comes first, because the tile
// grid and the logical-to-device conversion rest on its size and ratio; a change of either drops
// all tiles. Tiles and nodes share the same keys but live in separate maps, so a dropped tile's
// node stays until the next Sync removes it.
void TTilePicture::Resize(const QSize& Logical, qreal Ratio) {
  const QSize Pixels = QRectF(0, 0, Logical.width() * Ratio, Logical.height() * Ratio).toAlignedRect().size();
  if (Pixels == FPixels && Ratio == FRatio) return;
  FPixels = Pixels;
  FRatio = Ratio;
  FTiles.clear();
}

// The default QSize is invalid, so ForTiles then visits nothing until the next Resize.
void TTilePicture::Clear() {
  FPixels = QSize();
  FTiles.clear();
}

// Marked tiles stay in the map and their nodes keep showing the old content until Paint and Sync
// replace it.
void TTilePicture::Invalidate() {
  for (auto& [Key, Tile] : FTiles) Tile.Marked = true;
}

// Rounds outward to whole device pixels: at ratio 1.5, x 11 and width 5 give 16.5 to 24, so pixels
// 16 to 23 count as changed.
void TTilePicture::Invalidate(const QRect& Logical) {
  const QRect Pixels =
      QRectF(Logical.x() * FRatio, Logical.y() * FRatio, Logical.width() * FRatio, Logical.height() * FRatio)
          .toAlignedRect();
  for (auto& [Key, Tile] : FTiles)
    if (Tile.Pixels.intersects(Pixels)) Tile.Marked = true;
}

// Calls F row by row with each tile that Wanted touches, cut to the picture. With tiles of 512, a
// 1300 x 600 picture has columns 0 to 2 and rows 0 to 1, the last tile being 276 x 88.
template <typename TFunc>
void TTilePicture::ForTiles(const QRect& Wanted, TFunc&& F) const {
  const QRect Area = Wanted & QRect(QPoint(0, 0), FPixels);
  if (Area.isEmpty()) return;
  // QRect's bottom and right are inclusive, so a height of exactly 512 ends at 511 and adds no
  // empty row.
  for (int Row = Area.top() / kPaintTileSize; Row <= Area.bottom() / kPaintTileSize; ++Row) {
    for (int Column = Area.left() / kPaintTileSize; Column <= Area.right() / kPaintTileSize; ++Column) {
      const QRect Tile(Column * kPaintTileSize, Row * kPaintTileSize, kPaintTileSize, kPaintTileSize);
      F(TKey{Row, Column}, Tile & QRect(QPoint(0, 0), FPixels));
    }
  }
}

bool TTilePicture::NeedsPaint(const std::optional<QRect>& Wanted) const {
  bool Needs = false;
  ForTiles(Wanted.value_or(QRect(QPoint(0, 0), FPixels)), [&](const TKey& Key, const QRect&) {
    const auto It = FTiles.find(Key);
    if (It == FTiles.end() || It->second.Marked) Needs = true;
  });
  return Needs;
}

// Only wanted tiles move into Kept; the rest are dropped and must be painted again when they
// return. True means Sync has something new to take.
bool TTilePicture::Paint(const std::optional<QRect>& Wanted, const std::function<void(QPainter&)>& Draw) {
  bool Changed = false;
  std::map<TKey, TTile> Kept;
  ForTiles(Wanted.value_or(QRect(QPoint(0, 0), FPixels)), [&](const TKey& Key, const QRect& Pixels) {
    auto It = FTiles.find(Key);
    TTile Tile;
    if (It != FTiles.end()) Tile = std::move(It->second);
    Tile.Pixels = Pixels;
    if (Tile.Marked) {
      // Drawn as the widget draws the same tile: translated by the tile's
      // corner in logical pixels, clipped to the tile.
      QImage Image(Pixels.size(), QImage::Format_ARGB32_Premultiplied);
      if (!Image.isNull()) {
        Image.setDevicePixelRatio(FRatio);
        // A new QImage's memory is uninitialised.
        Image.fill(Qt::transparent);
        QPainter Painter(&Image);
        Painter.translate(-Pixels.x() / FRatio, -Pixels.y() / FRatio);
        Painter.setClipRect(
            QRectF(Pixels.x() / FRatio, Pixels.y() / FRatio, Pixels.width() / FRatio, Pixels.height() / FRatio));
        Draw(Painter);
      }
      Tile.Image = std::move(Image);
      Tile.Marked = false;
      ++FPainted;
      Changed = true;
    }
    Kept.emplace(Key, std::move(Tile));
  });
  // Catches tiles that merely went, where nothing was drawn but nodes must go.
  if (Kept.size() != FTiles.size()) Changed = true;
  FTiles = std::move(Kept);
  return Changed;
}

QRectF TTilePicture::NodeRect(const TTile& Tile) const {
  const QRect& P = Tile.Pixels;
  return QRectF(FOrigin.x() + P.x() / FRatio, FOrigin.y() + P.y() / FRatio, P.width() / FRatio, P.height() / FRatio);
}

QSGNode* TTilePicture::Sync(QSGNode* Old, QQuickWindow& Window, const QPointF& Origin, QSGTexture::Filtering Filtering,
                            bool& Lost) {
  Lost = false;
  // Without Old the scene graph has deleted the tree made before, and the
  // nodes with it.
  if (Old == nullptr) FNodes.clear();
  if (FTiles.empty()) {
    // Deleting the root deletes its child nodes too, so the pointers in FNodes must go with it.
    delete Old;
    FNodes.clear();
    return nullptr;
  }
  QSGNode* Root = Old != nullptr ? Old : new QSGNode;
  // Nodes of tiles that went.
  for (auto It = FNodes.begin(); It != FNodes.end();) {
    if (FTiles.count(It->first) != 0) {
      ++It;
      continue;
    }
    Root->removeChildNode(It->second);
    delete It->second;
    It = FNodes.erase(It);
  }
  // Qt Quick's software renderer draws a node added to a tree it has shown
  // at the window's origin: new nodes go into a new tree, which it takes
  // in whole.
  const bool Adds = std::any_of(FTiles.begin(), FTiles.end(), [this](const auto& T) {
    return !T.second.Image.isNull() && FNodes.count(T.first) == 0;
  });
  if (Adds && Old != nullptr) {
    Root = new QSGNode;
    // The nodes leave the old root before it is deleted, or they would die with it.
    for (const auto& [Key, Node] : FNodes) {
      Old->removeChildNode(Node);
      Root->appendChildNode(Node);
    }
    delete Old;
  }
  // Compared before the new values are stored; NodeRect below reads the stored origin.
  const bool Moved = Origin != FOrigin || Filtering != FFiltering;
  FOrigin = Origin;
  FFiltering = Filtering;
  for (auto& [Key, Tile] : FTiles) {
    const auto Found = FNodes.find(Key);
    QSGImageNode* Node = Found != FNodes.end() ? Found->second : nullptr;
    if (!Tile.Image.isNull()) {
      const bool New = Node == nullptr;
      if (New) {
        Node = Window.createImageNode();
        Node->setOwnsTexture(true);
      }
      // The node deletes the texture it had.
      Node->setTexture(Window.createTextureFromImage(
          Tile.Image,
          QQuickWindow::CreateTextureOptions(QQuickWindow::TextureHasAlphaChannel) | QQuickWindow::TextureCanUseAtlas));
      // The source is in image pixels, the target rectangle in logical ones.
      Node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(Tile.Image.size())));
      Node->setRect(NodeRect(Tile));
      Node->setFiltering(Filtering);
      if (New) {
        Root->appendChildNode(Node);
        FNodes.emplace(Key, Node);
      }
      // The texture holds the content now; a null image tells later calls there is nothing to
      // upload.
      Tile.Image = QImage();
      continue;
    }
    if (Node == nullptr) {
      // Handed over before and dropped with the scene graph since.
      Tile.Marked = true;
      Lost = true;
      continue;
    }
    if (Moved) {
      Node->setRect(NodeRect(Tile));
      Node->setFiltering(Filtering);
    }
  }
  return Root;
}

}  // namespace kxqt
