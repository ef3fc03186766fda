// SPDX-License-Identifier: MIT
#include "label_picture.h"

#include <QBuffer>
#include <QImage>
#include <QWidget>

#include "kx_picture_file.h"

namespace kxdemo {

bool SaveWidgetPicture(QWidget& Widget, const QString& Path, QString& Error) {
  // A zero-sized widget is turned away before its format is looked at, so PDF and SVG never get an
  // empty page.
  if (Widget.width() <= 0 || Widget.height() <= 0) {
    Error = QStringLiteral("There is nothing to save: the label is empty.");
    return false;
  }
  const kxqt::TPictureFormat Format = kxqt::PictureFormatOf(Path.toStdString());
  QByteArray Bytes;
  bool Made = false;
  if (Format == kxqt::TPictureFormat::Png) {
    // The pixels as the screen shows them, at its resolution.
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Made = Widget.grab().toImage().save(&Buffer, "PNG");
  } else {
    QString Reason;
    Made = kxqt::MakePicture(
        Format, Widget.width(), Widget.height(), QStringLiteral("kxlabel-demo"),
        [&](QPainter& Painter) { Widget.render(&Painter); }, Bytes, Reason);
  }
  if (!Made) {
    Error = QStringLiteral("The picture could not be made.");
    return false;
  }
  QString Reason;
  // Both branches fill Bytes in memory and a failure there has already returned, so Path is not
  // touched until a complete picture exists. Path names the file in the message and Reason, filled
  // in by the writer, says what went wrong.
  if (!kxqt::WriteFileAtomically(Path, Bytes, Reason)) {
    Error = QStringLiteral("Cannot write %1: %2").arg(Path, Reason);
    return false;
  }
  return true;
}

}  // namespace kxdemo
