// SPDX-License-Identifier: MIT
#include "cli_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>

#include "cli_error.h"
#include "cli_escape.h"

namespace kxcli {
namespace {

constexpr int kPixelsPerInch = 96;

bool EndsWithNoCase(std::string_view Text, std::string_view Suffix) {
  if (Text.size() < Suffix.size()) return false;
  return std::equal(Suffix.begin(), Suffix.end(), Text.end() - static_cast<std::ptrdiff_t>(Suffix.size()),
                    [](char A, char B) {
                      return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B));
                    });
}

QByteArray Png(int Width, int Height, const std::function<void(QPainter&)>& Paint) {
  QImage Image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  if (Image.isNull())
    throw CliError("out of memory for a " + std::to_string(Width) + " x " + std::to_string(Height) + " image");
  Image.fill(Qt::transparent);
  {
    QPainter Painter(&Image);
    Paint(Painter);
  }
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  if (!Image.save(&Buffer, "PNG")) throw CliError("cannot encode the image as PNG");
  return Bytes;
}

QByteArray Pdf(int Width, int Height, const std::function<void(QPainter&)>& Paint) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter Writer(&Buffer);
    Writer.setCreator(QStringLiteral("kxlabel"));
    Writer.setResolution(kPixelsPerInch);
    const QPageSize Page(
        QSizeF(static_cast<qreal>(Width) / kPixelsPerInch, static_cast<qreal>(Height) / kPixelsPerInch),
        QPageSize::Inch, QString(), QPageSize::ExactMatch);
    if (!Writer.setPageLayout(QPageLayout(Page, QPageLayout::Portrait, QMarginsF())))
      throw CliError("cannot make a PDF page of " + std::to_string(Width) + " x " + std::to_string(Height) + " pixels");
    QPainter Painter;
    if (!Painter.begin(&Writer)) throw CliError("cannot write a PDF");
    Paint(Painter);
    Painter.end();
  }
  return Bytes;
}

QByteArray Svg(int Width, int Height, const std::function<void(QPainter&)>& Paint) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  QSvgGenerator Generator;
  Generator.setOutputDevice(&Buffer);
  Generator.setSize(QSize(Width, Height));
  Generator.setViewBox(QRect(0, 0, Width, Height));
  Generator.setResolution(kPixelsPerInch);
  QPainter Painter;
  if (!Painter.begin(&Generator)) throw CliError("cannot write an SVG drawing");
  Paint(Painter);
  Painter.end();
  return Bytes;
}

}  // namespace

PictureFormat PictureFormatOf(std::string_view Output) {
  if (EndsWithNoCase(Output, ".pdf")) return PictureFormat::Pdf;
  if (EndsWithNoCase(Output, ".svg")) return PictureFormat::Svg;
  return PictureFormat::Png;
}

PictureFormat ParsePictureFormat(std::string_view Text) {
  if (Text == "png") return PictureFormat::Png;
  if (Text == "pdf") return PictureFormat::Pdf;
  if (Text == "svg") return PictureFormat::Svg;
  throw UsageError("'" + PrintableArg(Text) + "' is not a picture format (png, pdf or svg)");
}

QByteArray MakePicture(PictureFormat Format, int Width, int Height, const std::function<void(QPainter&)>& Paint) {
  switch (Format) {
    case PictureFormat::Pdf: return Pdf(Width, Height, Paint);
    case PictureFormat::Svg: return Svg(Width, Height, Paint);
    case PictureFormat::Png: break;
  }
  return Png(Width, Height, Paint);
}

void WriteFileAtomically(const std::string& Path, const QByteArray& Bytes) {
  QSaveFile File(QString::fromStdString(Path));
  const bool Written = File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
  if (!Written || !File.commit())
    throw CliError(PrintableArg(Path) + ": cannot write: " + File.errorString().toStdString());
}

}  // namespace kxcli
