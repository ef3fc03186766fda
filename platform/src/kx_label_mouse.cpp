// SPDX-License-Identifier: MIT
// The label widget's mouse: events forwarded to the engine with the text
// frame taken off, the cursor the engine asks for, and the hover reported.
#include "kxqt/kx_label_widget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

#include <cmath>

#include "kx_label_widget_p.h"
#include "kx_qt_convert.h"

namespace kxqt {

namespace {

kx::TShiftState ShiftOf(const QMouseEvent& E) {
  kx::TShiftState S = 0;
  const Qt::KeyboardModifiers M = E.modifiers();
  if (M & Qt::ShiftModifier) S |= kx::ssShift;
  if (M & Qt::AltModifier) S |= kx::ssAlt;
  if (M & Qt::ControlModifier) S |= kx::ssCtrl;
  const Qt::MouseButtons B = E.buttons();
  if (B & Qt::LeftButton) S |= kx::ssLeft;
  if (B & Qt::RightButton) S |= kx::ssRight;
  if (B & Qt::MiddleButton) S |= kx::ssMiddle;
  return S;
}

kx::TMouseButton ButtonOf(Qt::MouseButton B) {
  switch (B) {
    case Qt::LeftButton: return kx::mbLeft;
    case Qt::RightButton: return kx::mbRight;
    default: return kx::mbMiddle;  // every other button cancels a press like the middle one
  }
}

QPoint PositionOf(const QMouseEvent& E) {
  const QPointF P = E.position();
  return QPoint(static_cast<int>(std::floor(P.x())), static_cast<int>(std::floor(P.y())));
}

}  // namespace

void TKxLabelPrivate::ReportHover() {
  int Now = 0;
  for (const auto& R : Eng->LinkRects()) {
    if (R->Hovered) {
      Now = R->LinkIndex;
      break;
    }
  }
  if (Now == ReportedHoverLink) return;
  ReportedHoverLink = Now;
  const QPointer<TKxLabel> Self(&Q);
  const QString Text = Now != 0 ? Q.linkText(Now) : QString();
  emit Q.linkHovered(Now, Text);
  if (!Self || Now != ReportedHoverLink) return;
  // QLabel's: the target, or the text of a link without one.
  const QString Target = Now != 0 ? Q.linkTarget(Now) : QString();
  emit Q.linkHovered(Target.isEmpty() ? Text : Target);
}

// --- Mouse ------------------------------------------------------------------------

void TKxLabelPrivate::ShowCursor(kx::TCursor Cursor) {
  switch (Cursor) {
    case kx::crDefault: Q.unsetCursor(); return;
    case kx::crHandPoint: Q.setCursor(Qt::PointingHandCursor); return;
    case kx::crIBeam: Q.setCursor(Qt::IBeamCursor); return;
    case kx::crArrow: Q.setCursor(Qt::ArrowCursor); return;
  }
}

void TKxLabel::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint At = PositionOf(*Event);
  const QPoint P = At - d->TextOrigin();
  Event->accept();
  const QPointer<TKxLabel> Self(this);
  // Without Qt::LinksAccessibleByMouse and selecting, the text takes no
  // part in the mouse.
  if (d->MouseLinks || d->Eng->Selectable()) d->Eng->MouseMove(ShiftOf(*Event), P.x(), P.y());
  if (!Self) return;
  d->ReportHover();
  if (Self) emit mouseMove(Event->buttons(), Event->modifiers(), At);
}

void TKxLabel::mousePressEvent(QMouseEvent* Event) {
  const QPoint At = PositionOf(*Event);
  const QPoint P = At - d->TextOrigin();
  // Accepting makes this label the receiver of the moves and the release
  // that follow (Qt's implicit grab), also outside it.
  Event->accept();
  d->ClickArmed = Event->button() == Qt::LeftButton;
  kx::TShiftState Shift = ShiftOf(*Event);
  if (d->DoubleClickTime >= 0 && Event->button() == Qt::LeftButton &&
      Event->timestamp() - static_cast<quint64>(d->DoubleClickTime) <=
          static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
      (At - d->DoubleClickAt).manhattanLength() <= QGuiApplication::styleHints()->startDragDistance())
    Shift |= kx::ssTriple;
  d->DoubleClickTime = -1;
  if (d->MouseLinks || d->Eng->Selectable()) d->Eng->MouseDown(ButtonOf(Event->button()), Shift, P.x(), P.y());
  emit mouseDown(Event->button(), Event->modifiers(), At);
}

void TKxLabel::mouseReleaseEvent(QMouseEvent* Event) {
  const QPoint At = PositionOf(*Event);
  const QPoint P = At - d->TextOrigin();
  Event->accept();
  const QPointer<TKxLabel> Self(this);
  if (Event->button() == Qt::LeftButton && d->ClickArmed && rect().contains(At)) {
    d->ClickArmed = false;
    emit clicked();
    if (!Self) return;
  }
  d->ClickArmed = false;
  if (d->MouseLinks || d->Eng->Selectable()) d->Eng->MouseUp(ButtonOf(Event->button()), ShiftOf(*Event), P.x(), P.y());
  if (Self) emit mouseUp(Event->button(), Event->modifiers(), At);
}

void TKxLabel::mouseDoubleClickEvent(QMouseEvent* Event) {
  // For links the second press of a fast pair is an ordinary press; a
  // selectable label also selects the word there (and a third press soon
  // after, the paragraph).
  if (!d->Eng->Selectable() || Event->button() != Qt::LeftButton) {
    mousePressEvent(Event);
    return;
  }
  const QPoint At = PositionOf(*Event);
  const QPoint P = At - d->TextOrigin();
  Event->accept();
  d->ClickArmed = true;
  d->Eng->MouseDown(kx::mbLeft, ShiftOf(*Event) | kx::ssDouble, P.x(), P.y());
  d->DoubleClickTime = static_cast<qint64>(Event->timestamp());
  d->DoubleClickAt = At;
  emit mouseDown(Event->button(), Event->modifiers(), At);
}

void TKxLabel::leaveEvent(QEvent* Event) {
  QWidget::leaveEvent(Event);
  // Last: a size handler of the layout that ends the hover may delete this label.
  const QPointer<TKxLabel> Self(this);
  d->Eng->MouseLeave();
  if (Self) d->ReportHover();
}

}  // namespace kxqt
