// SPDX-License-Identifier: MIT
// Helpers for the C++ tests of the QML label: a window that shows a piece
// of QML, the label's private side, pixels and mouse events.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <string>

#include "kx_label_item.h"
#include "kx_label_item_p.h"

namespace kxquicktest {

// A window showing Qml, the body of an Item (QtQuick and KxLabel are
// imported), Size logical pixels large.
class TScene {
 public:
  explicit TScene(const QByteArray& Qml, QSize Size = QSize(400, 300));
  ~TScene();
  TScene(const TScene&) = delete;
  TScene& operator=(const TScene&) = delete;

  QQuickWindow& Window() { return *FWindow; }
  QQuickItem& Root() { return *FRoot; }
  // The item named Name (objectName), or null.
  template <typename T = QQuickItem>
  T* Find(const QString& Name) {
    return FRoot->objectName() == Name ? qobject_cast<T*>(FRoot) : FRoot->findChild<T*>(Name);
  }
  kxqt::TKxLabelItem& Label(const QString& Name = QStringLiteral("label"));
  // Runs what is pending (polish, layouts, paints) and renders a frame.
  void Settle();
  // The window as drawn, in device pixels, 32-bit RGB.
  QImage Grab();

 private:
  QQmlEngine FEngine;
  std::unique_ptr<QQuickWindow> FWindow;
  QQuickItem* FRoot = nullptr;
};

kxqt::TKxLabelItemPrivate& PrivateOf(kxqt::TKxLabelItem& Item);

// Mouse events at a point of the window, with a time stamp of their own.
void SendMouse(QQuickWindow& Window, QEvent::Type Type, QPointF At, Qt::MouseButton Button, Qt::MouseButtons Buttons,
               quint64 Time = 0, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
void MoveMouse(QQuickWindow& Window, QPointF At);
// The centre of link N of Label in the window's coordinates.
QPointF LinkCentre(kxqt::TKxLabelItem& Label, int N);

// "" when A and B agree within Tolerance per channel; else how many pixels
// do not and the first one.
std::string PixelDifference(const QImage& A, const QImage& B, int Tolerance = 0);
// Pixels of Image in Area that are not Colour.
int CountOther(const QImage& Image, const QRect& Area, const QColor& Colour);

}  // namespace kxquicktest
