// SPDX-License-Identifier: MIT
#include "kxqt/kx_panel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "kx_panel_accessible.h"
#include "kx_panel_p.h"
#include "kxqt/kx_appearance.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_colors.h"

namespace kxqt {

namespace {

// Color is resolved against the parent's palette (the application's without a parent), because the
// panel's own Window entry is what gets overwritten here.
void ApplyPalette(TKxPanel& Panel, kx::TColor Color) {
  // Plain Qt children see the fill colour as their window colour.
  const QPalette Base = Panel.parentWidget() != nullptr ? Panel.parentWidget()->palette() : QGuiApplication::palette();
  QPalette P = Panel.palette();
  P.setColor(QPalette::Window, ToQColor(Color, Base));
  Panel.setPalette(P);
}

// Watches the parent's palette while ParentColor is on.
void WatchParent(TKxPanel& Panel) {
  TKxPanelPrivate& D = TKxPanelPrivate::Of(Panel);
  // Null when ParentColor is off or there is no parent, so the same steps start, move and end the
  // watch.
  QWidget* Want = D.ParentColor ? Panel.parentWidget() : nullptr;
  if (D.WatchedParent == Want) return;
  if (D.WatchedParent) D.WatchedParent->removeEventFilter(&Panel);
  D.WatchedParent = Want;
  if (Want != nullptr) Want->installEventFilter(&Panel);
}

// The fill becomes C: repainted, passed on to the children, reported.
void SetFill(TKxPanel& Panel, kx::TColor C) {
  TKxPanelPrivate& D = TKxPanelPrivate::Of(Panel);
  // Ends the passing on between nested panels: an unchanged colour tells nobody.
  if (C == D.Color) return;
  // Stored before the children are told, since they read it back through KxColor.
  D.Color = C;
  ApplyPalette(Panel, C);
  Panel.update();
  // Code run by the notification may delete the panel; Self is then null and the signal is
  // skipped.
  const QPointer<TKxPanel> Self(&Panel);
  NotifyChildrenAppearanceChanged(Panel);
  if (Self) emit Panel.colorChanged(Panel.color());
}

// Without a parent the fill stays as it is.
void TakeParentColor(TKxPanel& Panel) {
  if (const QWidget* P = Panel.parentWidget()) SetFill(Panel, ParentColorOf(*P));
}

}  // namespace

TKxPanel::TKxPanel(QWidget* Parent) : QWidget(Parent), d(std::make_unique<TKxPanelPrivate>(*this)) {
  EnsureFonts();
  InstallPanelAccessibility();
  // Qt no longer clears the background, so PaintOn has to fill the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  ApplyPalette(*this, d->Color);
  // Keeps changeEvent from adopting the font set here as one given from outside.
  d->ApplyingFont = true;
  QWidget::setFont(ToQFont(d->Font));
  d->ApplyingFont = false;
}

// Defined here because unique_ptr needs the complete TKxPanelPrivate, which the header only
// declares.
TKxPanel::~TKxPanel() = default;

QColor TKxPanel::color() const { return ToQColor(d->Color, palette()); }

void TKxPanel::setColor(const QColor& Value) {
  const QPointer<TKxPanel> Self(this);
  // The fill comes first, so colorChanged precedes parentColorChanged. Setting the present colour
  // still turns ParentColor off.
  SetFill(*this, FromQColor(Value));
  if (Self && d->ParentColor) setParentColor(false);
}

bool TKxPanel::parentColor() const { return d->ParentColor; }

void TKxPanel::setParentColor(bool Value) {
  if (Value == d->ParentColor) return;
  d->ParentColor = Value;
  // Reads ParentColor, so the flag must be stored by now.
  WatchParent(*this);
  const QPointer<TKxPanel> Self(this);
  // Turning it off keeps the colour last taken.
  if (Value) TakeParentColor(*this);
  if (Self) emit parentColorChanged(Value);
}

QColor TKxPanel::borderColor() const { return ToQColor(d->BorderColor, palette()); }

void TKxPanel::setBorderColor(const QColor& Value) {
  const kx::TColor C = FromQColor(Value);
  const bool Changed = C != d->BorderColor;
  d->BorderColor = C;
  repaint();
  if (Changed) emit borderColorChanged(borderColor());
}

int TKxPanel::borderWidth() const { return d->BorderWidth; }

void TKxPanel::setBorderWidth(int Value) {
  const bool Changed = Value != d->BorderWidth;
  d->BorderWidth = Value;
  repaint();
  if (Changed) emit borderWidthChanged(Value);
}

TKxPanel::BorderSides TKxPanel::borders() const { return d->Borders; }

void TKxPanel::setBorders(BorderSides Value) {
  // Drops undefined bits before comparing: 18 becomes 2, BorderTop alone.
  Value &= AllBorders;
  const bool Changed = Value != d->Borders;
  d->Borders = Value;
  repaint();
  if (Changed) emit bordersChanged(Value);
}

kx::TColor TKxPanel::KxColor() const { return d->Color; }

const kx::TFont& TKxPanel::KxFont() const { return d->Font; }

bool TKxPanel::event(QEvent* Event) {
  if (d) {
    if (Event->type() == QEvent::ParentChange) {
      // The watch moves to the new parent before its colour is taken.
      WatchParent(*this);
      if (d->ParentColor) TakeParentColor(*this);
    } else if (Event->type() == ParentAppearanceChangedEvent()) {
      // A new colour makes SetFill notify this panel's own children, so it travels down level by
      // level until ParentColor is off or the colour already matches. After a mere font change it
      // does nothing.
      if (d->ParentColor) TakeParentColor(*this);
      return true;
    }
  }
  return QWidget::event(Event);
}

bool TKxPanel::eventFilter(QObject* Watched, QEvent* Event) {
  // The parent's colours changed (its own palette, or one it inherits).
  if (Watched == d->WatchedParent && Event->type() == QEvent::PaletteChange && d->ParentColor) TakeParentColor(*this);
  return QWidget::eventFilter(Watched, Event);
}

void TKxPanel::changeEvent(QEvent* Event) {
  // A font given through Qt (Designer's font editor, QWidget::setFont, a
  // parent's font) is the panel's font from now on; the Qt font we set
  // ourselves already is.
  if (Event->type() == QEvent::FontChange && !d->ApplyingFont) {
    const kx::TFont Adopted = WithQtFont(d->Font, font());
    // An equal font is not announced to the children.
    if (!(Adopted == d->Font)) {
      d->Font = Adopted;
      NotifyChildrenAppearanceChanged(*this);
    }
  }
  QWidget::changeEvent(Event);
}

void TKxPanel::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  TQtCanvas Canvas(Painter, palette(), d->Measurer.FontCache());
  d->PaintOn(Canvas);
}

void TKxPanel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  // Redrawn at once on every size change, not at the next paint cycle.
  if (isVisible()) repaint();
}

void TKxPanel::mousePressEvent(QMouseEvent* Event) {
  Event->accept();
  // Pressing another button before the release disarms the click.
  d->ClickArmed = Event->button() == Qt::LeftButton;
}

void TKxPanel::mouseReleaseEvent(QMouseEvent* Event) {
  Event->accept();
  // Qt sends the release here even when the pointer has left. In a panel 100 wide, x = 99 counts
  // and x = 100 does not.
  const bool Click = d->ClickArmed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
  // Cleared before the signal, whose slots may delete the panel.
  d->ClickArmed = false;
  if (Click) emit clicked();
}

}  // namespace kxqt
