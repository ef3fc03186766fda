// SPDX-License-Identifier: MIT
// Pictures for 'kxlabel render': the shared picture writer with the
// command line's format names and errors.
#pragma once

#include <QByteArray>
#include <QPainter>

#include <functional>
#include <string>
#include <string_view>

#include "kx_picture_file.h"

namespace kxcli {

using PictureFormat = kxqt::TPictureFormat;
using kxqt::PictureFormatOf;  // PNG for standard output ("-") too

// Reads "png", "pdf" or "svg"; throws a Usage CliError otherwise.
PictureFormat ParsePictureFormat(std::string_view Text);

// kxqt::MakePicture; throws a CliError when the picture cannot be made.
QByteArray MakePicture(PictureFormat Format, int Width, int Height, const std::function<void(QPainter&)>& Paint);

// kxqt::WriteFileAtomically (a failed write leaves no file behind); throws
// a CliError "<Path>: cannot write: <reason>".
void WriteFileAtomically(const std::string& Path, const QByteArray& Bytes);

}  // namespace kxcli
