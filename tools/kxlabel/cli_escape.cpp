// SPDX-License-Identifier: MIT
#include "cli_escape.h"

#include <cstdint>

namespace kxcli {
namespace {

// Turns UTF-16 text and raw argument bytes into text that stays on one line. AppendQuoted walks
// the code units once and sends each to a two-character escape, to AppendUnicodeEscape or to
// AppendUtf8, joining surrogate pairs on the way. PrintableArg works on bytes instead and lets
// those from 0x80 up through, so UTF-8 names stay readable. Both ways of writing hex take their
// digits from this table.
constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendUnicodeEscape(std::string& Out, std::uint32_t Unit) {
  const char Escape[] = {'\\',
                         'u',
                         kHexDigits[(Unit >> 12) & 0xF],
                         kHexDigits[(Unit >> 8) & 0xF],
                         kHexDigits[(Unit >> 4) & 0xF],
                         kHexDigits[Unit & 0xF]};
  Out.append(Escape, sizeof Escape);
}

void AppendUtf8(std::string& Out, std::uint32_t CodePoint) {
  if (CodePoint < 0x80) {
    Out.push_back(static_cast<char>(CodePoint));
  } else if (CodePoint < 0x800) {
    Out.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
    Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
  } else if (CodePoint < 0x10000) {
    Out.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
    Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
  } else {
    Out.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
    Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
  }
}

bool IsHighSurrogate(std::uint32_t Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }

}  // namespace

void AppendQuoted(std::string& Out, std::u16string_view Text) {
  Out.push_back('"');
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const std::uint32_t Unit = Text[I];
    switch (Unit) {
      // Each continue goes on with the for loop, so an escaped unit never reaches the encoder
      // below.
      case u'"': Out += "\\\""; continue;
      case u'\\': Out += "\\\\"; continue;
      case u'\t': Out += "\\t"; continue;
      case u'\r': Out += "\\r"; continue;
      case u'\n': Out += "\\n"; continue;
      default: break;
    }
    if (Unit < 0x20) {
      AppendUnicodeEscape(Out, Unit);
    } else if (IsHighSurrogate(Unit) && I + 1 < Text.size() && IsLowSurrogate(Text[I + 1])) {
      const std::uint32_t Low = Text[++I];
      AppendUtf8(Out, 0x10000 + ((Unit - 0xD800) << 10) + (Low - 0xDC00));
    } else if (IsHighSurrogate(Unit) || IsLowSurrogate(Unit)) {
      AppendUnicodeEscape(Out, Unit);  // unpaired: no valid UTF-8 form exists
    } else {
      AppendUtf8(Out, Unit);
    }
  }
  Out.push_back('"');
}

std::string PrintableArg(std::string_view Bytes) {
  std::string Result;
  Result.reserve(Bytes.size());
  for (const char C : Bytes) {
    // Where char is signed, a byte from 0x80 up would be negative and pass the test for control
    // bytes.
    const auto Byte = static_cast<unsigned char>(C);
    if (Byte < 0x20 || Byte == 0x7F) {
      Result += "\\x";
      Result.push_back(kHexDigits[Byte >> 4]);
      Result.push_back(kHexDigits[Byte & 0xF]);
    } else {
      Result.push_back(C);
    }
  }
  return Result;
}

}  // namespace kxcli
