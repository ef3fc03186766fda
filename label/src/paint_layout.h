// SPDX-License-Identifier: MIT
// Drawing a layout: every item of every line in its font and colours,
// onto a canvas at the layout's own coordinates.
#pragma once

#include "kxlabel/layout.h"
#include "kxlabel/platform.h"

namespace kx::detail {

// Draws Layout's items in the fonts the layout measured them in (its
// hovered link in the hover font), the layout's (0, 0) at (DX, DY) of the
// canvas. Items wholly outside the canvas's clip are not drawn, and lines
// wholly above or below it not visited.
void PaintLayout(const TLayout& Layout, ICanvas& Canvas, std::int32_t DX = 0, std::int32_t DY = 0);

}  // namespace kx::detail
