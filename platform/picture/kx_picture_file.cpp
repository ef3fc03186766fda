// SPDX-License-Identifier: MIT
#include "kx_picture_file.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>

namespace kxqt {
namespace {

// Turns a paint callback into encoded picture bytes and puts bytes on disk. MakePicture chooses
// one of three writers by format; each sets up its own surface, hands a painter on it to Paint and
// encodes into a buffer over the caller's array. Failures return false with Error set, and success
// leaves Error untouched. The two vector formats share PaintOn and this resolution, which makes
// one painter unit one pixel.
constexpr int kPixelsPerInch = 96;

bool EndsWithNoCase(std::string_view Text, std::string_view Suffix) {
  // Must come first: with a shorter Text, the iterator computed below would lie before its
  // beginning.
  if (Text.size() < Suffix.size()) return false;
  return std::equal(Suffix.begin(), Suffix.end(), Text.end() - static_cast<std::ptrdiff_t>(Suffix.size()),
                    [](char A, char B) {
                      // The casts matter because std::tolower is undefined for negative char
                      // values, which bytes of non-ASCII names can have.
                      return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B));
                    });
}

QString SizeText(int Width, int Height) { return QStringLiteral("%1 x %2").arg(Width).arg(Height); }

// Paints onto a vector device; Failure is the error when it will not take
// the painting.
bool PaintOn(QPaintDevice& Device, const std::function<void(QPainter&)>& Paint, const QString& Failure,
             QString& Error) {
  QPainter Painter;
  if (!Painter.begin(&Device)) {
    Error = Failure;
    return false;
  }
  Paint(Painter);
  // Ended by hand because the device finishes its output here, and the painter's destructor would
  // drop the result.
  if (!Painter.end()) {
    Error = Failure;
    return false;
  }
  return true;
}

bool Png(int Width, int Height, const std::function<void(QPainter&)>& Paint, QIODevice& Out, QString& Error) {
  QImage Image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  if (Image.isNull()) {
    Error = QStringLiteral("out of memory for a %1 image").arg(SizeText(Width, Height));
    return false;
  }
  // A new QImage holds uninitialised pixels.
  Image.fill(Qt::transparent);
  {
    // Scoped so that the painter has let go of the image before it is saved.
    QPainter Painter(&Image);
    Paint(Painter);
  }
  if (!Image.save(&Out, "PNG")) {
    Error = QStringLiteral("cannot encode the image as PNG");
    return false;
  }
  return true;
}

bool Pdf(int Width, int Height, const QString& Creator, const std::function<void(QPainter&)>& Paint, QIODevice& Out,
         QString& Error) {
  QPdfWriter Writer(&Out);
  Writer.setCreator(Creator);
  Writer.setResolution(kPixelsPerInch);
  // The size goes through inches: 960 pixels become 10 inches, which at 96 units per inch are 960
  // units again. ExactMatch keeps Qt from snapping to a standard paper size that is merely close.
  const QPageSize Page(QSizeF(static_cast<qreal>(Width) / kPixelsPerInch, static_cast<qreal>(Height) / kPixelsPerInch),
                       QPageSize::Inch, QString(), QPageSize::ExactMatch);
  // Zero margins put the painter's origin at the page corner. Portrait keeps width and height as
  // given, also for wide pictures.
  if (!Writer.setPageLayout(QPageLayout(Page, QPageLayout::Portrait, QMarginsF()))) {
    Error = QStringLiteral("cannot make a PDF page of %1 pixels").arg(SizeText(Width, Height));
    return false;
  }
  return PaintOn(Writer, Paint, QStringLiteral("cannot write a PDF"), Error);
}

bool Svg(int Width, int Height, const std::function<void(QPainter&)>& Paint, QIODevice& Out, QString& Error) {
  QSvgGenerator Generator;
  Generator.setOutputDevice(&Out);
  Generator.setSize(QSize(Width, Height));
  Generator.setViewBox(QRect(0, 0, Width, Height));
  // Fonts sized in points depend on this: 12 points come out as 16 pixels.
  Generator.setResolution(kPixelsPerInch);
  return PaintOn(Generator, Paint, QStringLiteral("cannot write an SVG drawing"), Error);
}

}  // namespace

TPictureFormat PictureFormatOf(std::string_view FileName) {
  if (EndsWithNoCase(FileName, ".pdf")) return TPictureFormat::Pdf;
  if (EndsWithNoCase(FileName, ".svg")) return TPictureFormat::Svg;
  return TPictureFormat::Png;
}

bool MakePicture(TPictureFormat Format, int Width, int Height, const QString& Creator,
                 const std::function<void(QPainter&)>& Paint, QByteArray& Bytes, QString& Error) {
  Bytes.clear();
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  switch (Format) {
    case TPictureFormat::Pdf: return Pdf(Width, Height, Creator, Paint, Buffer, Error);
    case TPictureFormat::Svg: return Svg(Width, Height, Paint, Buffer, Error);
    case TPictureFormat::Png: break;
  }
  return Png(Width, Height, Paint, Buffer, Error);
}

bool WriteFileAtomically(const QString& Path, const QByteArray& Bytes, QString& Error) {
  QSaveFile File(Path);
  // A short write counts as a failure; without commit, QSaveFile discards its temporary file and
  // Path stays untouched.
  const bool Written = File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
  if (!Written || !File.commit()) {
    Error = File.errorString();
    return false;
  }
  return true;
}

}  // namespace kxqt
