// SPDX-License-Identifier: MIT
#include "qt_test_util.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

namespace kxqttest {

// The image is in device pixels: at ratio 2 a widget of 100x20 gives 200x40.
QImage Grab(QWidget& Widget) { return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage RenderAt(kxqt::TKxLabel& Label, const QRect& Source, qreal Ratio, QImage::Format Format, QPoint Shift) {
  // Source is in logical pixels and Shift in device pixels: 100x20 at ratio 1.5 with a Shift of
  // (3, 2) gives an image of 153x32.
  QImage I((QSizeF(Source.size()) * Ratio).toSize() + QSize(Shift.x(), Shift.y()), Format);
  I.setDevicePixelRatio(Ratio);
  I.fill(QColor(1, 2, 3));  // anything the paint leaves out shows
  {
    QPainter P(&I);
    // The painter works in logical units, so Shift is divided by the ratio: 3 device pixels at 1.5
    // are a translation of 2.
    P.translate(QPointF(Shift) / Ratio);
    // The top left corner of Source lands on the painter's origin, wherever Source lies in the
    // label.
    Label.render(&P, QPoint(), QRegion(Source));
  }
  return I.convertToFormat(QImage::Format_RGB32);
}

// Right and Bottom are exclusive here, while QRect::right() is the last column inside: Left 10 and
// Right 30 give width 20 and right() 29.
QRect ToQRect(const kx::TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

int CountPixels(const QImage& Image, const QRect& Area, const TPixelTest& Test) {
  const QRect A = Area & Image.rect();
  int N = 0;
  for (int Y = A.top(); Y <= A.bottom(); ++Y)
    for (int X = A.left(); X <= A.right(); ++X)
      if (Test(Image.pixel(X, Y))) ++N;
  return N;
}

bool IsExactly(QRgb Pixel, const QColor& Color) { return (Pixel & 0xFFFFFF) == (Color.rgb() & 0xFFFFFF); }

bool IsBluish(QRgb P) { return qBlue(P) > 150 && qRed(P) < 110 && qGreen(P) < 110; }

bool IsReddish(QRgb P) { return qRed(P) > 150 && qGreen(P) < 110 && qBlue(P) < 110; }

// The colour is captured by value, so the test may outlive the argument.
TPixelTest Not(const QColor& Color) {
  return [Color](QRgb P) { return !IsExactly(P, Color); };
}

void SendMouse(QWidget& Widget, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
  QMouseEvent Event(Type, QPointF(Pos), Widget.mapToGlobal(QPointF(Pos)), Button, Buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&Widget, &Event);
}

void SendLeave(QWidget& Widget) {
  QEvent Event(QEvent::Leave);
  QCoreApplication::sendEvent(&Widget, &Event);
}

void Click(QWidget& Widget, QPoint Press, QPoint Release) {
  SendMouse(Widget, QEvent::MouseButtonPress, Press, Qt::LeftButton, Qt::LeftButton);
  // Buttons holds what is still down after the event, hence none on release.
  SendMouse(Widget, QEvent::MouseButtonRelease, Release, Qt::LeftButton, Qt::NoButton);
}

namespace {

// A Qt message handler is a plain function without a context argument, so the log it fills is
// reached through these globals.
std::vector<std::string>* gMessages = nullptr;
QtMessageHandler gPrevious = nullptr;

void Collect(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  // Warnings and worse are kept; every message still goes on to the handler installed before.
  if (gMessages != nullptr && Type != QtDebugMsg && Type != QtInfoMsg) gMessages->push_back(Message.toStdString());
  if (gPrevious != nullptr) gPrevious(Type, Context, Message);
}

}  // namespace

QtMessageLog::QtMessageLog() {
  // The list exists before Collect is installed, and the destructor takes the reverse order, so
  // the handler is gone before its list is.
  gMessages = new std::vector<std::string>();
  gPrevious = qInstallMessageHandler(Collect);
}

QtMessageLog::~QtMessageLog() {
  qInstallMessageHandler(gPrevious);
  delete gMessages;
  gMessages = nullptr;
}

// The reference is valid only as long as the log lives.
const std::vector<std::string>& QtMessageLog::Messages() const { return *gMessages; }

}  // namespace kxqttest
