// SPDX-License-Identifier: MIT
// Saving a widget as a picture: PDF and SVG keep its text as text and its
// rectangles as vectors (the widget is rendered straight onto them), PNG
// holds its pixels at the screen's resolution.
#pragma once

#include <QString>

class QWidget;

namespace kxdemo {

// The format follows Path's suffix: ".pdf", ".svg" (in any case), PNG
// otherwise. PDF: one page of the widget's size at 96 pixels per inch.
// SVG: a drawing whose size and view box are the widget's. Returns false
// with a message in Error when the file cannot be made or written; a file
// that was there before stays as it was then.
bool SaveWidgetPicture(QWidget& Widget, const QString& Path, QString& Error);

}  // namespace kxdemo
