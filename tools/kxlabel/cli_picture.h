// SPDX-License-Identifier: MIT
// Pictures for 'kxlabel render': a painting turned into PNG, PDF or SVG
// bytes, and written to a file in one piece.
#pragma once

#include <QByteArray>
#include <QPainter>

#include <functional>
#include <string>
#include <string_view>

namespace kxcli {

enum class PictureFormat { Png, Pdf, Svg };

// The format an output file's name asks for: PDF for ".pdf", SVG for ".svg"
// (in any case), PNG for anything else, standard output ("-") included.
PictureFormat PictureFormatOf(std::string_view Output);

// Reads "png", "pdf" or "svg"; throws a Usage CliError otherwise.
PictureFormat ParsePictureFormat(std::string_view Text);

// Paint draws a picture of Width x Height pixels, in pixel coordinates, on a
// surface of that size at 96 pixels per inch. PNG: an image of that many
// pixels, transparent where nothing is drawn. PDF: one page of that size,
// text as text, rectangles as vectors. SVG: a drawing whose size and view
// box are Width x Height, text in <text> elements. Throws a CliError when
// the picture cannot be made.
QByteArray MakePicture(PictureFormat Format, int Width, int Height, const std::function<void(QPainter&)>& Paint);

// Writes Bytes to the file Path, replacing it only once everything is
// written (a failed write leaves no file behind). Throws a CliError
// "<Path>: cannot write: <reason>".
void WriteFileAtomically(const std::string& Path, const QByteArray& Bytes);

}  // namespace kxcli
