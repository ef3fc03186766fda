// SPDX-License-Identifier: MIT
// Quoting of text for kxlabel's line-oriented output and its messages.
#pragma once

#include <string>
#include <string_view>

namespace kxcli {

// Appends Text to Out as a double-quoted UTF-8 string: '"', '\\', tab, CR
// and LF are written \" \\ \t \r \n; every other code unit below U+0020 and
// every unpaired surrogate is written \uXXXX (upper-case hex); a surrogate
// pair becomes one four-byte UTF-8 character; the rest is plain UTF-8.
// The result is one line, and every UTF-16 string maps to a distinct text.
void AppendQuoted(std::string& Out, std::u16string_view Text);

// Makes a file name or argument safe to embed in a one-line message:
// control bytes (below 0x20 and 0x7F) become \xNN, everything else stays.
std::string PrintableArg(std::string_view Bytes);

}  // namespace kxcli
