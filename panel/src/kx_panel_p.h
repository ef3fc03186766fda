// SPDX-License-Identifier: MIT
// The private side of kxqt::TKxPanel: its state in the core's types and its
// drawing onto any canvas. Not installed; the library and its tests
// include it.
#pragma once

#include <cstdint>

#include <QPointer>
#include <QWidget>

#include "kxlabel/platform.h"
#include "kxlabel/types.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_measurer.h"
#include "kxqt/kx_panel.h"

namespace kxqt {

class TKxPanelPrivate {
 public:
  explicit TKxPanelPrivate(TKxPanel& Owner) : Q(Owner) {}

  static TKxPanelPrivate& Of(TKxPanel& Panel) { return *Panel.d; }
  static const TKxPanelPrivate& Of(const TKxPanel& Panel) { return *Panel.d; }

  bool OwnVisible() const {
    return !(Q.testAttribute(Qt::WA_WState_ExplicitShowHide) && Q.testAttribute(Qt::WA_WState_Hidden));
  }

  // Draws the whole panel onto Canvas at (0, 0) with the panel's size;
  // nothing when the panel is hidden.
  void PaintOn(kx::ICanvas& Canvas) const {
    if (!OwnVisible()) return;
    const std::int32_t Width = Q.width();
    const std::int32_t Height = Q.height();
    Canvas.SetBrushColor(Color);
    Canvas.SetBrushStyle(kx::bsSolid);
    Canvas.SetPenWidth(1);
    Canvas.SetPenColor(Canvas.BrushColor());
    Canvas.Rectangle(0, 0, Width, Height);
    if (BorderWidth <= 0 || (Borders & TKxPanel::AllBorders) == 0) return;

    const std::int32_t W = BorderWidth;
    const std::int32_t Half = W / 2;              // W div 2
    const std::int32_t HalfUp = W / 2 + (W & 1);  // (W + 1) div 2, without overflow
    Canvas.SetPenWidth(W);
    Canvas.SetPenColor(BorderColor);
    // Fixed order: where two sides meet, the later line covers the earlier.
    if (Borders & TKxPanel::BorderTop) {
      Canvas.MoveTo(0, Half);
      Canvas.LineTo(Width, Half);
    }
    if (Borders & TKxPanel::BorderBottom) {
      Canvas.MoveTo(0, Height - HalfUp);
      Canvas.LineTo(Width, Height - HalfUp);
    }
    if (Borders & TKxPanel::BorderLeft) {
      Canvas.MoveTo(Half, 0);
      Canvas.LineTo(Half, Height);
    }
    if (Borders & TKxPanel::BorderRight) {
      Canvas.MoveTo(Width - HalfUp, 0);
      Canvas.LineTo(Width - HalfUp, Height);
    }
  }

  TKxPanel& Q;
  kx::TColor Color = kx::clWhite;
  kx::TColor BorderColor = kx::clBlue;
  std::int32_t BorderWidth = 1;
  TKxPanel::BorderSides Borders = TKxPanel::AllBorders;
  // The font children with ParentFont take: the Qt font, in black.
  kx::TFont Font{"Tahoma", 8, 0, kx::clBlack, 1};
  bool ParentColor = false;
  // The parent whose palette changes the panel watches while ParentColor
  // is on: its own palette may hide them (it sets the window colour).
  QPointer<QWidget> WatchedParent;
  bool ClickArmed = false;
  bool ApplyingFont = false;  // our own QWidget::setFont is running
  TQtTextMeasurer Measurer;   // its font cache, for the canvas; the panel itself draws no text
};

}  // namespace kxqt
