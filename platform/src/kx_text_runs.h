// SPDX-License-Identifier: MIT
// How the Qt layer hands pieces of one line of text to Qt: which texts may
// be drawn from their kept shape, the text Qt sees, and advance widths that
// cannot overflow.
#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

#include "kx_font_entry.h"

namespace kxqt {

// True when drawing Text from its shape (TQtFontEntry::Shaped) gives the
// very picture QPainter::drawText gives, left to right: short texts of
// code units that shape alike either way and read left to right: Latin,
// Greek, Cyrillic and Armenian, general punctuation, currency and
// letter-like symbols; no controls but the tab, no soft hyphen, no line or
// paragraph separators, no invisible or direction marks.
bool DrawsAsShaped(std::u16string_view Text);

// Text as Qt is to see it for one line: a tab is an ordinary character as
// wide as a space (Qt would expand it to a tab stop). Shares the caller's
// buffer when nothing needs changing, so Text must outlive the result.
QString LineText(std::u16string_view Text);

// Advance width of Text in Entry's font in whole logical pixels, added up
// piece by piece in 64 bits (rounded up once at the end where advances are
// fractional).
std::int64_t TextAdvance(const TQtFontEntry& Entry, std::u16string_view Text);

// TextAdvance's width of a text of at most Entry.ChunkLength code units
// whose exact advance Qt gave as Advance.
std::int64_t WidthOf(const TQtFontEntry& Entry, qreal Advance);

// Exact advance of one piece of text (at most Entry.ChunkLength code units,
// as LineText gives it) in logical pixels.
qreal PieceAdvance(const TQtFontEntry& Entry, const QString& Piece);

}  // namespace kxqt
