// SPDX-License-Identifier: MIT
#include "cli_escape.h"

#include <cstdint>

#include "kxlabel/markup.h"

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

bool IsHighSurrogate(std::uint32_t Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }

}  // namespace

void AppendQuoted(std::string& Out, std::u16string_view Text) {
  Out.push_back('"');
  // The text between two escapes goes to UTF-8 in one piece, by the
  // core's codec; the escapes leave no unpaired surrogate in it.
  std::size_t Plain = 0;  // where the text not written yet starts
  auto Escape = [&](std::size_t I, std::string_view With) {
    Out += kx::WideToUtf8(Text.substr(Plain, I - Plain));
    Out += With;
    Plain = I + 1;
  };
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const std::uint32_t Unit = Text[I];
    switch (Unit) {
      case u'"': Escape(I, "\\\""); continue;
      case u'\\': Escape(I, "\\\\"); continue;
      case u'\t': Escape(I, "\\t"); continue;
      case u'\r': Escape(I, "\\r"); continue;
      case u'\n': Escape(I, "\\n"); continue;
      default: break;
    }
    if (IsHighSurrogate(Unit) && I + 1 < Text.size() && IsLowSurrogate(Text[I + 1])) {
      ++I;  // a pair: one four-byte character
    } else if (Unit < 0x20 || IsHighSurrogate(Unit) || IsLowSurrogate(Unit)) {
      // A control character, or an unpaired surrogate (it has no UTF-8 form).
      std::string Unicode;
      AppendUnicodeEscape(Unicode, Unit);
      Escape(I, Unicode);
    }
  }
  Out += kx::WideToUtf8(Text.substr(Plain));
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
