// SPDX-License-Identifier: MIT
#include "cli_picture.h"

#include <QString>

#include "cli_error.h"
#include "cli_escape.h"

namespace kxcli {

// Gives the shared picture writer the command line's error style: its functions return false and
// fill an Error string, which the wrappers here turn into exceptions.
PictureFormat ParsePictureFormat(std::string_view Text) {
  if (Text == "png") return PictureFormat::Png;
  if (Text == "pdf") return PictureFormat::Pdf;
  if (Text == "svg") return PictureFormat::Svg;
  throw UsageError("'" + PrintableArg(Text) + "' is not a picture format (png, pdf or svg)");
}

QByteArray MakePicture(PictureFormat Format, int Width, int Height, const std::function<void(QPainter&)>& Paint) {
  QByteArray Bytes;
  QString Error;
  // Bytes reaches the caller only on success; a failure throws before the return.
  if (!kxqt::MakePicture(Format, Width, Height, QStringLiteral("kxlabel"), Paint, Bytes, Error))
    throw CliError(Error.toStdString());
  return Bytes;
}

void WriteFileAtomically(const std::string& Path, const QByteArray& Bytes) {
  QString Error;
  // QString reads the path as UTF-8, while the message shows it through PrintableArg.
  if (!kxqt::WriteFileAtomically(QString::fromStdString(Path), Bytes, Error))
    throw CliError(PrintableArg(Path) + ": cannot write: " + Error.toStdString());
}

}  // namespace kxcli
