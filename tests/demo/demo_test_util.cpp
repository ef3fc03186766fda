// SPDX-License-Identifier: MIT
#include "demo_test_util.h"

#include "kx_label_widget_p.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace kxdemotest {

// The starting colour is recorded before the answer is looked at, so a cancelled run counts too.
// An answer is not used up: it serves each later run until the test resets it. On Cancel the
// caller's Color stays untouched.
bool TFakeDialogs::ExecuteColorDialog(QWidget*, kx::TColor& Color) {
  ColorsAsked.push_back(Color);
  if (!ColorAnswer) return false;
  Color = *ColorAnswer;
  return true;
}

bool TFakeDialogs::ExecuteFontDialog(QWidget*, kx::TFont& Font) {
  FontsAsked.push_back(Font);
  if (!FontAnswer) return false;
  Font = *FontAnswer;
  return true;
}

void TFakeDialogs::ShowMessage(QWidget*, const QString& Text) { Messages.push_back(Text); }

bool TFakeDialogs::AskPicturePath(QWidget*, QString& Path) {
  if (!PathAnswer) return false;
  Path = *PathAnswer;
  return true;
}

// The form is handed the address of Dialogs, which works because Dialogs is declared before Form
// and so is built first.
TShownForm::TShownForm() : Form(std::make_unique<kxdemo::TMainForm>(&Dialogs)) {
  Form->show();
  (void)QTest::qWaitForWindowExposed(Form.get());
  QApplication::processEvents();
}

// The form goes while the Dialogs object it points to still exists.
TShownForm::~TShownForm() { Form.reset(); }

QImage Grab(QWidget& Widget) { return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Right and Bottom lie one past the last pixel: {10, 5, 30, 25} becomes a 20 x 20 rectangle whose
// right() is 29.
QRect ToQRect(const kx::TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

QRect LinkBox(kxqt::TKxLabel& Label, int N) {
  (void)Grab(Label);  // a paint gives the link rectangles their boxes
  for (const auto& R : kxqt::TKxLabelPrivate::Of(Label).Engine().LinkRects())
    if (R->LinkIndex == N && R->Painted) return ToQRect(R->Rect);
  return {};
}

void SendMouse(QWidget& Widget, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
  QMouseEvent E(Type, QPointF(Pos), Widget.mapToGlobal(QPointF(Pos)), Button, Buttons, Qt::NoModifier);
  // sendEvent delivers at once, so the handlers have run when this returns.
  QApplication::sendEvent(&Widget, &E);
}

void Click(QWidget& Widget, QPoint Pos) {
  SendMouse(Widget, QEvent::MouseMove, Pos);
  SendMouse(Widget, QEvent::MouseButtonPress, Pos, Qt::LeftButton, Qt::LeftButton);
  // The release names the left button as its cause but no longer lists it as held.
  SendMouse(Widget, QEvent::MouseButtonRelease, Pos, Qt::LeftButton, Qt::NoButton);
}

bool SendWheel(QWidget& Receiver, QPoint GlobalPos, int Delta) {
  const QPointF Local = Receiver.mapFromGlobal(QPointF(GlobalPos));
  QWheelEvent E(Local, QPointF(GlobalPos), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  // Cleared first, so that the result tells whether the delivery accepted the event.
  E.setAccepted(false);
  QApplication::sendEvent(&Receiver, &E);
  return E.isAccepted();
}

QString Q(std::u16string_view Text) {
  // The length counts UTF-16 units and is passed along, so Text needs no terminator.
  return QString(reinterpret_cast<const QChar*>(Text.data()), static_cast<qsizetype>(Text.size()));
}

}  // namespace kxdemotest
