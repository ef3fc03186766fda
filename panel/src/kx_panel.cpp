// SPDX-License-Identifier: MIT
#include "kxqt/kx_panel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "kx_panel_accessible.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_colors.h"

namespace kxqt {

TKxPanel::TKxPanel(QWidget* Parent) : QWidget(Parent) {
  EnsureFonts();
  InstallPanelAccessibility();
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  FColor = kx::clWhite;
  ApplyPalette();
  SetBorderWidth(1);
  FBorderColor = kx::clBlue;
  FFont = kx::TFont{"Tahoma", 8, 0, kx::clBlack, 1};
  FApplyingFont = true;
  QWidget::setFont(ToQFont(FFont));
  FApplyingFont = false;
  FBorders = pbAll;
}

void TKxPanel::ApplyPalette() {
  // Plain Qt children see the fill colour as their window colour.
  const QPalette Base = parentWidget() != nullptr ? parentWidget()->palette() : QGuiApplication::palette();
  QPalette P = palette();
  P.setColor(QPalette::Window, ToQColor(FColor, Base));
  setPalette(P);
}

void TKxPanel::SetColor(kx::TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  ApplyPalette();
  update();
  NotifyChildrenAppearanceChanged(*this);
}

QColor TKxPanel::color() const { return ToQColor(FColor, palette()); }

void TKxPanel::setColor(const QColor& Value) { SetColor(FromQColor(Value)); }

QColor TKxPanel::borderColor() const { return ToQColor(FBorderColor, palette()); }

void TKxPanel::setBorderColor(const QColor& Value) { SetBorderColor(FromQColor(Value)); }

void TKxPanel::SetBorderColor(kx::TColor Value) {
  FBorderColor = Value;
  repaint();
}

void TKxPanel::SetBorderWidth(std::int32_t Value) {
  FBorderWidth = Value;
  repaint();
}

void TKxPanel::SetBorders(TKxPanelBorders Value) {
  FBorders = Value;
  repaint();
}

void TKxPanel::SetFont(const kx::TFont& Value) {
  FFont = Value;
  FApplyingFont = true;
  QWidget::setFont(ToQFont(Value));
  FApplyingFont = false;
  NotifyChildrenAppearanceChanged(*this);
}

void TKxPanel::changeEvent(QEvent* Event) {
  // A font given through Qt (Designer's font editor, QWidget::setFont) is
  // the panel's font from now on; the Qt font we set ourselves already is.
  if (Event->type() == QEvent::FontChange && !FApplyingFont) {
    const kx::TFont Adopted = WithQtFont(FFont, font());
    if (!(Adopted == FFont)) {
      FFont = Adopted;
      NotifyChildrenAppearanceChanged(*this);
    }
  }
  QWidget::changeEvent(Event);
}

bool TKxPanel::OwnVisible() const {
  return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void TKxPanel::PaintOn(kx::ICanvas& Canvas) const {
  if (!OwnVisible()) return;
  const std::int32_t Width = width();
  const std::int32_t Height = height();
  Canvas.SetBrushColor(FColor);
  Canvas.SetBrushStyle(kx::bsSolid);
  Canvas.SetPenWidth(1);
  Canvas.SetPenColor(Canvas.BrushColor());
  Canvas.Rectangle(0, 0, Width, Height);
  if (FBorderWidth <= 0 || (FBorders & pbAll) == 0) return;

  const std::int32_t W = FBorderWidth;
  const std::int32_t Half = W / 2;              // W div 2
  const std::int32_t HalfUp = W / 2 + (W & 1);  // (W + 1) div 2, without overflow
  Canvas.SetPenWidth(W);
  Canvas.SetPenColor(FBorderColor);
  // Fixed order: where two sides meet, the later line covers the earlier.
  if (FBorders & pbTop) {
    Canvas.MoveTo(0, Half);
    Canvas.LineTo(Width, Half);
  }
  if (FBorders & pbBottom) {
    Canvas.MoveTo(0, Height - HalfUp);
    Canvas.LineTo(Width, Height - HalfUp);
  }
  if (FBorders & pbLeft) {
    Canvas.MoveTo(Half, 0);
    Canvas.LineTo(Half, Height);
  }
  if (FBorders & pbRight) {
    Canvas.MoveTo(Width - HalfUp, 0);
    Canvas.LineTo(Width - HalfUp, Height);
  }
}

void TKxPanel::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  TQtCanvas Canvas(Painter, palette(), FFonts);
  PaintOn(Canvas);
}

void TKxPanel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  // Redrawn at once on every size change, not at the next paint cycle.
  if (isVisible()) repaint();
}

void TKxPanel::mousePressEvent(QMouseEvent* Event) {
  Event->accept();
  FClickArmed = Event->button() == Qt::LeftButton;
}

void TKxPanel::mouseReleaseEvent(QMouseEvent* Event) {
  Event->accept();
  const bool Click = FClickArmed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
  FClickArmed = false;
  if (!Click) return;
  const QPointer<TKxPanel> Self(this);
  if (OnClick) OnClick(*this);
  if (Self) emit clicked();
}

}  // namespace kxqt
