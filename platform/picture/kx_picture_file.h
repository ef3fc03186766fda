// SPDX-License-Identifier: MIT
// Pictures of a painting as files: PNG, or PDF and SVG that keep text as
// text and rectangles as vectors, written in one piece. Shared by the test
// tool and the command-line tool; not installed.
#pragma once

#include <QByteArray>
#include <QPainter>
#include <QString>

#include <functional>
#include <string_view>

namespace kxqt {

enum class TPictureFormat { Png, Pdf, Svg };

// The format a file name asks for: PDF for ".pdf", SVG for ".svg" (in any
// case), PNG for anything else.
TPictureFormat PictureFormatOf(std::string_view FileName);

// Paint draws a picture of Width x Height pixels, in pixel coordinates, on a
// surface of that size at 96 pixels per inch. PNG: an image of that many
// pixels, transparent where nothing is drawn. PDF: one page of that size
// (Creator in its information). SVG: a drawing whose size and view box are
// Width x Height. False, with the reason in Error, when the picture cannot
// be made.
bool MakePicture(TPictureFormat Format, int Width, int Height, const QString& Creator,
                 const std::function<void(QPainter&)>& Paint, QByteArray& Bytes, QString& Error);

// Writes Bytes to the file Path, replacing it only once everything is
// written: a failed write leaves the file as it was. False, with the
// system's reason in Error, on failure.
bool WriteFileAtomically(const QString& Path, const QByteArray& Bytes, QString& Error);

}  // namespace kxqt
