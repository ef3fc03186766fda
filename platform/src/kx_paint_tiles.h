// SPDX-License-Identifier: MIT
// Painting a widget's picture onto pixels through fixed tiles, so that a
// pixel comes out the same whatever area is being repainted.
//
// Qt rasterises some drawing differently under different translations:
// large glyphs are filled as paths, and the curves flatten a little
// differently at other coordinates. A widget painted straight onto the
// screen, or into a buffer of just the exposed area, is drawn under a
// translation that changes with the exposed area (and with the widget's
// place in a scroll area), so a partial repaint could differ from a full
// one. Here every pixel is drawn into the buffer of the one tile it lies in,
// under that tile's own translation, which depends on nothing but the
// widget's coordinates; the buffer is then copied one to one.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>
#include <functional>

namespace kxqt {

// Side of a tile in device pixels of the target.
inline constexpr int kPaintTileSize = 512;

// True when Target puts pixels onto its device (Qt's raster engine: the
// screen's backing store, QImage, QPixmap) under an unrotated transformation
// with the same scale both ways; other targets (PDF, SVG, printers,
// QPicture, rotated views) get the drawing itself.
bool PaintsPixelsThroughTiles(const QPainter& Target);

// How a widget's drawing covers a tile.
enum class TTileGround : std::uint8_t {
  // Anything: the part is filled with the ground first, and may end up
  // partly transparent.
  Under,
  // Whenever Draw draws anything, the first thing it draws covers the
  // whole part with opaque colour, and nothing it draws afterwards makes a
  // pixel transparent: the ground is only filled where Draw drew nothing,
  // and the tile, opaque throughout, is copied as it stands.
  WhereNothingDrawn,
};

// Paints Area (in the widget's logical coordinates) onto Target, which
// paints the widget, one tile at a time: each tile of the widget's picture
// that Area reaches is filled with Ground where Area covers it (as Fill
// says), Draw is called with a painter on a tile buffer in the widget's
// logical coordinates, clipped to that part, at Target's scale, and returns
// whether it drew anything; the part is then copied to Target. The tile
// buffer lives for the paint alone and holds no more of a tile than Area
// reaches (a window of many small labels holds no buffer between paints).
void PaintThroughTiles(QPainter& Target, const QRect& Area, const QColor& Ground, TTileGround Fill,
                       const std::function<bool(QPainter&)>& Draw);

}  // namespace kxqt
