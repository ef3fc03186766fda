// SPDX-License-Identifier: MIT
// Colour conversion between the core's TColor (0x00BBGGRR, system colours
// with high byte 0xFF) and Qt's QColor.
#pragma once

#include <QColor>
#include <QPalette>

#include "kxlabel/types.h"
#include "kxqt/kx_widgets_export.h"

namespace kxqt {

// Resolves Color for drawing. System colours take their value from Palette
// in its current colour group (a widget's palette() is in the Disabled
// group while the widget is disabled): clWindowText is the Foreground role
// (a widget passes its foregroundRole(), WindowText for labels), clWindow
// Base, clBtnFace Button, clHighlight Highlight, ...; a few colours name a
// group of their own (clGrayText is the Disabled group's Text). An unknown
// system colour index gives black. clNone gives a fully transparent colour,
// so drawing with it leaves the surface as it was. Any other value with a
// non-zero high byte uses its low three bytes.
KX_WIDGETS_EXPORT QColor ToQColor(kx::TColor Color, const QPalette& Palette,
                                  QPalette::ColorRole Foreground = QPalette::WindowText);

// Same, with the application palette.
KX_WIDGETS_EXPORT QColor ToQColor(kx::TColor Color);

// An opaque RGB colour as TColor (alpha is dropped).
KX_WIDGETS_EXPORT kx::TColor FromQColor(const QColor& Color);

}  // namespace kxqt
