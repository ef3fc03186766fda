// SPDX-License-Identifier: MIT
#include "quick_test_util.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <cstdlib>

#include <gtest/gtest.h>

namespace kxquicktest {

TScene::TScene(const QByteArray& Qml, QSize Size) : FWindow(std::make_unique<QQuickWindow>()) {
  QQmlComponent Component(&FEngine);
  Component.setData("import QtQuick\nimport KxLabel\nItem {\n" + Qml + "\n}\n", QUrl(QStringLiteral("scene.qml")));
  FRoot = qobject_cast<QQuickItem*>(Component.create());
  EXPECT_NE(FRoot, nullptr) << Component.errorString().toStdString();
  // A bare item stands in when the QML did not load, so that the steps below have a root; the
  // expectation above has already recorded the failure.
  if (FRoot == nullptr) FRoot = new QQuickItem;
  // This sets the visual parent only, not the QObject owner, which is why the destructor deletes
  // the root itself.
  FRoot->setParentItem(FWindow->contentItem());
  FRoot->setSize(Size);
  FWindow->resize(Size);
  FWindow->setColor(Qt::white);
  FWindow->show();
  Settle();
}

TScene::~TScene() {
  // The items go before the window that shows them, and both before FEngine, which is destroyed
  // after this body.
  delete FRoot;
  FWindow.reset();
}

kxqt::TKxLabelItem& TScene::Label(const QString& Name) {
  auto* L = Find<kxqt::TKxLabelItem>(Name);
  EXPECT_NE(L, nullptr) << "no label " << Name.toStdString();
  return *L;
}

void TScene::Settle() {
  QCoreApplication::processEvents();
  FWindow->grabWindow();
  // Delivers what rendering the frame has queued, so that tests read the state after it.
  QCoreApplication::processEvents();
}

QImage TScene::Grab() { return FWindow->grabWindow().convertToFormat(QImage::Format_RGB32); }

kxqt::TKxLabelItemPrivate& PrivateOf(kxqt::TKxLabelItem& Item) { return kxqt::TKxLabelItemPrivate::Of(Item); }

void SendMouse(QQuickWindow& Window, QEvent::Type Type, QPointF At, Qt::MouseButton Button, Qt::MouseButtons Buttons,
               quint64 Time, Qt::KeyboardModifiers Modifiers) {
  QMouseEvent Event(Type, At, Window.mapToGlobal(At), Button, Buttons, Modifiers);
  // Zero keeps the event's default time stamp; tests that depend on click intervals pass their own
  // times.
  if (Time != 0) Event.setTimestamp(Time);
  QCoreApplication::sendEvent(&Window, &Event);
}

void MoveMouse(QQuickWindow& Window, QPointF At) {
  SendMouse(Window, QEvent::MouseMove, At, Qt::NoButton, Qt::NoButton);
}

QPointF LinkCentre(kxqt::TKxLabelItem& Label, int N) { return Label.mapToScene(Label.linkRect(N).center()); }

std::string PixelDifference(const QImage& A, const QImage& B, int Tolerance) {
  if (A.size() != B.size())
    return "sizes differ: " + std::to_string(A.width()) + "x" + std::to_string(A.height()) + " and " +
           std::to_string(B.width()) + "x" + std::to_string(B.height());
  int Count = 0;
  int Worst = 0;
  QPoint First;
  for (int Y = 0; Y < A.height(); ++Y) {
    for (int X = 0; X < A.width(); ++X) {
      const QRgb P = A.pixel(X, Y);
      const QRgb Q = B.pixel(X, Y);
      // The channel that differs most decides: differences of 10, 3 and 0 give 10, which passes at
      // Tolerance 10 and counts at 9.
      const int D =
          std::max({std::abs(qRed(P) - qRed(Q)), std::abs(qGreen(P) - qGreen(Q)), std::abs(qBlue(P) - qBlue(Q))});
      if (D <= Tolerance) continue;
      if (Count++ == 0) First = QPoint(X, Y);
      Worst = std::max(Worst, D);
    }
  }
  if (Count == 0) return "";
  return std::to_string(Count) + " pixels differ by up to " + std::to_string(Worst) + ", first at " +
         std::to_string(First.x()) + "," + std::to_string(First.y());
}

int CountOther(const QImage& Image, const QRect& Area, const QColor& Colour) {
  // Clipping keeps pixel() inside the image; an Area wholly outside leaves an empty rectangle,
  // whose bottom lies above its top, and the result is 0.
  const QRect R = Area & Image.rect();
  int N = 0;
  for (int Y = R.top(); Y <= R.bottom(); ++Y)
    for (int X = R.left(); X <= R.right(); ++X)
      if ((Image.pixel(X, Y) & 0xFFFFFF) != (Colour.rgb() & 0xFFFFFF)) ++N;
  return N;
}

}  // namespace kxquicktest
