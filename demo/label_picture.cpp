// SPDX-License-Identifier: MIT
#include "label_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

namespace kxdemo {
namespace {

constexpr int kPixelsPerInch = 96;

bool RenderOnto(QWidget& Widget, QPaintDevice& Device) {
  QPainter Painter;
  if (!Painter.begin(&Device)) return false;
  Widget.render(&Painter);
  return Painter.end();
}

bool Pdf(QWidget& Widget, QIODevice& Out) {
  QPdfWriter Writer(&Out);
  Writer.setCreator(QStringLiteral("kxlabel-demo"));
  Writer.setResolution(kPixelsPerInch);
  const QPageSize Page(QSizeF(Widget.width(), Widget.height()) / kPixelsPerInch, QPageSize::Inch, QString(),
                       QPageSize::ExactMatch);
  return Writer.setPageLayout(QPageLayout(Page, QPageLayout::Portrait, QMarginsF())) && RenderOnto(Widget, Writer);
}

bool Svg(QWidget& Widget, QIODevice& Out) {
  QSvgGenerator Generator;
  Generator.setOutputDevice(&Out);
  Generator.setSize(Widget.size());
  Generator.setViewBox(Widget.rect());
  Generator.setResolution(kPixelsPerInch);
  return RenderOnto(Widget, Generator);
}

}  // namespace

bool SaveWidgetPicture(QWidget& Widget, const QString& Path, QString& Error) {
  if (Widget.width() <= 0 || Widget.height() <= 0) {
    Error = QStringLiteral("There is nothing to save: the label is empty.");
    return false;
  }
  const QString Suffix = QFileInfo(Path).suffix().toLower();
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  bool Made = false;
  if (Suffix == u"pdf")
    Made = Pdf(Widget, Buffer);
  else if (Suffix == u"svg")
    Made = Svg(Widget, Buffer);
  else
    Made = Widget.grab().toImage().save(&Buffer, "PNG");
  if (!Made) {
    Error = QStringLiteral("The picture could not be made.");
    return false;
  }
  QSaveFile File(Path);
  if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size() || !File.commit()) {
    Error = QStringLiteral("Cannot write %1: %2").arg(Path, File.errorString());
    return false;
  }
  return true;
}

}  // namespace kxdemo
