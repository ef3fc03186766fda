// SPDX-License-Identifier: MIT
// Tag value readers: colour values and the colour-name table.
#include <cstdint>
#include <string_view>
#include <vector>

#include "kxlabel/markup.h"
#include "tag_table.h"

namespace kx {

namespace {

// Turns the text of a colour value into a TColor, from hex digits, a decimal integer or a colour
// name. The three readers are independent: each reports through its bool whether S was accepted,
// and none calls another. The hex path runs through HexStrToBytes, which filters and pairs the
// digits, and HexStrToColor then packs the bytes. Length limits for the numeric forms come from
// the tag table, and the static_asserts tie them to what the arithmetic here can hold.
struct TColorName {
  std::string_view Name;
  // Red is in the low byte and blue in the high one: clred is 0x0000FF, clblue 0xFF0000.
  TColor Color;
};

// In table order; the first match wins.
constexpr TColorName kColorNames[] = {
    {"clblack", 0x000000},   {"clmaroon", 0x000080},  {"clgreen", 0x008000},   {"clolive", 0x008080},
    {"clnavy", 0x800000},    {"clpurple", 0x800080},  {"clteal", 0x808000},    {"clgray", 0x808080},
    {"clsilver", 0xC0C0C0},  {"clred", 0x0000FF},     {"cllime", 0x00FF00},    {"clyellow", 0x00FFFF},
    {"clblue", 0xFF0000},    {"clfuchsia", 0xFF00FF}, {"clmagenta", 0xFF00FF}, {"claqua", 0xFFFF00},
    {"clltgray", 0xC0C0C0},  {"cldkgray", 0x808080},  {"clwhite", 0xFFFFFF},   {"clmoneygreen", 0xC0DCC0},
    {"clskyblue", 0xF0CAA6}, {"clcream", 0xF0FBFF},   {"clmedgray", 0xA4A0A0}, {"clbrown", 0x17335C},
    {"clorange", 0x008CFF},  {"clpink", 0x9314FF},
};
static_assert(sizeof(kColorNames) / sizeof(kColorNames[0]) == 26);

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// The lengths of a colour value, from the tag table.
constexpr const detail::TValueFormInfo& kColourValue = detail::ValueFormOf(detail::TValueForm::Colour);
static_assert(kColourValue.MaxHexDigits <= 6, "a colour has three bytes");
static_assert(kColourValue.MaxDecimalDigits <= 18, "a decimal colour is read into 64 bits");

}  // namespace

int HexDigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return 0;  // any other character, lower-case a..f included (callers upper-case first)
}

void HexStrToBytes(std::string_view S, std::vector<std::uint8_t>& Bytes) {
  Bytes.clear();
  std::string digits;
  digits.reserve(S.size() + 1);
  for (char c : S)
    if (IsHexDigit(c)) digits.push_back(AsciiUpper(c));
  // Padding in front keeps the number's value: "ABC" becomes "0ABC", so bytes 0A and BC.
  if (digits.size() % 2 != 0) digits.insert(digits.begin(), '0');
  Bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    Bytes.push_back(static_cast<std::uint8_t>(16 * HexDigitValue(digits[i]) + HexDigitValue(digits[i + 1])));
}

// The length test counts the characters of S before filtering, so at most three bytes come back.
// Characters that aren't hex digits are dropped, not rejected.
bool HexStrToColor(std::string_view S, TColor& Color) {
  Color = 0;
  if (S.empty() || S.size() > kColourValue.MaxHexDigits) return false;
  std::vector<std::uint8_t> bytes;
  HexStrToBytes(S, bytes);
  const std::size_t n = bytes.size();
  // The last byte is the lowest, so short input fills from the low end: "FF" gives 0x0000FF, and
  // "FF0000" gives 0xFF0000.
  if (n >= 1) Color = bytes[n - 1];
  if (n >= 2) Color |= static_cast<TColor>(bytes[n - 2]) << 8;
  if (n >= 3) Color |= static_cast<TColor>(bytes[n - 3]) << 16;
  return true;
}

bool DecStrToColor(std::string_view S, TColor& Color) {
  Color = 0;
  if (S.size() > kColourValue.MaxDecimalDigits) return false;
  // A decimal integer: an optional sign and at least one digit, nothing else.
  std::size_t i = 0;
  bool negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
    negative = S[i] == '-';
    ++i;
  }
  // Rejects empty input and a lone sign.
  if (i >= S.size()) return false;
  std::int64_t value = 0;  // at most 18 characters: no overflow
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return false;
    value = value * 10 + (S[i] - '0');
  }
  if (negative) value = -value;
  // Keeps the low 24 bits, so a negative number wraps: "-1" gives 0xFFFFFF.
  Color = static_cast<TColor>(value & 0xFFFFFF);
  return true;
}

// Ignores ASCII case. Unlike the numeric readers, it leaves Color untouched when it returns false.
bool ColorNameToColor(std::string_view S, TColor& Color) {
  // No name in the table is longer than this; a longer S cannot match.
  constexpr std::size_t kMaxName = 16;
  if (S.size() > kMaxName) return false;
  // Has no terminating zero; the view below carries the length.
  char lower[kMaxName];
  for (std::size_t i = 0; i < S.size(); ++i) lower[i] = AsciiLower(S[i]);
  const std::string_view name(lower, S.size());
  for (const TColorName& entry : kColorNames) {
    if (entry.Name == name) {
      Color = entry.Color;
      return true;
    }
  }
  return false;
}

}  // namespace kx
