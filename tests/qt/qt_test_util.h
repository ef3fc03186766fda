// SPDX-License-Identifier: MIT
// Helpers for the Qt tests: grabbing widgets, reading pixels, sending mouse
// events, and the font files every Qt test relies on (installed by
// scripts/setup.sh and registered explicitly by the test main).
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "kx_label_widget_p.h"
#include "kxlabel/label.h"
#include "kxlabel/types.h"
#include "kxqt/kx_label_widget.h"

namespace kxqttest {

// Wine's Tahoma as the library registers it (the regular face; Qt makes
// the bold), and DejaVu Sans.
inline constexpr const char* kFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// "" when A and B have the same pixels; else how many differ and the first
// one, for a readable failure.
inline std::string PixelDifference(const QImage& A, const QImage& B) {
  if (A.size() != B.size()) return "sizes differ";
  int Count = 0;
  QPoint First;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X)
      if (A.pixel(X, Y) != B.pixel(X, Y) && Count++ == 0) First = QPoint(X, Y);
  if (Count == 0) return "";
  return std::to_string(Count) + " pixels differ, first at " + std::to_string(First.x()) + "," +
         std::to_string(First.y());
}

// The engine inside a label widget and the widget's measurer.
inline const kx::TKxLabel& EngineOf(const kxqt::TKxLabel& Label) { return kxqt::TKxLabelPrivate::Of(Label).Engine(); }
// The space between the label's edges and its text (contents margins and a
// style sheet's border and padding), and where its text begins.
inline QMargins TextFrameOf(const kxqt::TKxLabel& Label) { return kxqt::TKxLabelPrivate::Of(Label).TextFrame(); }
inline QPoint TextOriginOf(const kxqt::TKxLabel& Label) { return kxqt::TKxLabelPrivate::Of(Label).TextOrigin(); }
inline kxqt::TQtTextMeasurer& MeasurerOf(kxqt::TKxLabel& Label) {
  return kxqt::TKxLabelPrivate::Of(Label).QtMeasurer();
}

// The widget as painted, in a plain 32-bit format.
QImage Grab(QWidget& Widget);

// Source of Label rendered into an image of Format at device pixel ratio
// Ratio, the label's origin Shift device pixels into it; in a plain 32-bit
// format.
QImage RenderAt(kxqt::TKxLabel& Label, const QRect& Source, qreal Ratio, QImage::Format Format,
                QPoint Shift = QPoint());

QRect ToQRect(const kx::TRect& R);

using TPixelTest = std::function<bool(QRgb)>;
int CountPixels(const QImage& Image, const QRect& Area, const TPixelTest& Test);
bool IsExactly(QRgb Pixel, const QColor& Color);
// Anti-aliased text: a pixel mostly of one hue.
bool IsBluish(QRgb Pixel);
bool IsReddish(QRgb Pixel);
// Anything that is not the given background colour.
TPixelTest Not(const QColor& Color);

void SendMouse(QWidget& Widget, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button = Qt::NoButton,
               Qt::MouseButtons Buttons = Qt::NoButton);
void SendLeave(QWidget& Widget);
// A left press and release at the two points.
void Click(QWidget& Widget, QPoint Press, QPoint Release);

// Collects the warnings Qt prints while it lives.
class QtMessageLog {
 public:
  QtMessageLog();
  ~QtMessageLog();
  QtMessageLog(const QtMessageLog&) = delete;
  QtMessageLog& operator=(const QtMessageLog&) = delete;
  const std::vector<std::string>& Messages() const;
};

}  // namespace kxqttest
