// SPDX-License-Identifier: MIT
// Painting a widget's picture straight onto the image its painter draws
// into, where that gives the very pixels the paint tiles (kx_paint_tiles.h)
// would copy there: the tile's copy is then saved.
//
// A tile's pixels differ from a straight drawing's only where Qt's drawing
// depends on where the painter's transformation puts it. Fills and lines
// along the axes, glyphs from Qt's glyph cache and the glyphs the canvas
// blends itself land on the same device pixels with the same values under
// any translation by whole device pixels, at a scale that puts the label's
// coordinates on whole or half device pixels (a multiple of 1/2: at 1.25
// some of Qt's drawing at quarter pixels came out otherwise). Glyphs Qt
// fills as outlines, underlines and strike-outs at a scale other than 1
// (lines whose edges fall between pixels, a level of grey apart at the
// edges of the image drawn into), slanted lines and images do not: a
// drawing that met any of those is painted again through the tiles, which
// replace every pixel of the area.
#pragma once

#include <QPainter>
#include <QRect>

#include <cstdint>
#include <functional>

namespace kxqt {

// What a straight drawing did.
enum class TStraightDrawing : std::uint8_t {
  // Drew nothing: the ground is the tiles' to fill.
  Nothing,
  // Drew, all of it alike at any whole-pixel shift.
  AlikeAtAnyShift,
  // Drew something that may depend on the shift.
  ShiftDependent,
};

// True when Target, which paints a widget, draws into a 32-bit image
// (its device, or the backing store or image a widget painter is
// redirected to) under a transformation that scales alike both ways by a
// multiple of 1/2 and moves by whole device pixels, with the default hints,
// opacity and composition and no clip of its own; the image at most 4096
// rows high.
bool PaintsStraight(const QPainter& Target);

// For a widget whose drawing, when it draws anything, first covers all of
// Area with opaque colour and never makes a pixel transparent
// (TTileGround::WhereNothingDrawn): calls Draw with Target clipped to the
// device pixels of Area (as the tiles clip it), when PaintsStraight.
// True when that painted Area as the tiles would; false when the caller is
// to paint it through the tiles (nothing drawn yet, or a drawing that they
// are to replace).
bool PaintStraight(QPainter& Target, const QRect& Area, const std::function<TStraightDrawing(QPainter&)>& Draw);

}  // namespace kxqt
