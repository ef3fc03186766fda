// SPDX-License-Identifier: MIT
// Unit tests of the tag value readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kxlabel/markup.h"

namespace {

using kx::TColor;

// Letters go on from ten where the digits stop, so 'C' is 'C' - 'A' + 10 = 12. The loops run over
// the ranges '0' to '9' and 'A' to 'F', and the captured character names the failing one.
TEST(HexDigitValue, DigitsAndUpperCaseLetters) {
  for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(kx::HexDigitValue(c), c - '0') << c;
  for (char c = 'A'; c <= 'F'; ++c) EXPECT_EQ(kx::HexDigitValue(c), c - 'A' + 10) << c;
}

// Zero is also the value of '0', so a caller can't tell a bad character from that digit by the
// result. The list holds the ASCII neighbours of the accepted ranges ('/' and ':' around the
// digits, '@' and 'G' around the letters), where a wrong comparison would show first.
TEST(HexDigitValue, AnyOtherCharacterGivesZero) {
  // As specified: only 0-9 and A-F; callers upper-case first.
  for (char c : {'a', 'f', 'G', 'g', 'z', ' ', '$', '/', ':', '@', '`', '\0'}) EXPECT_EQ(kx::HexDigitValue(c), 0) << c;
}

// The bytes are expected with the most significant first: "ff00" gives FF, then 00.
struct BytesCase {
  const char* S;
  std::vector<std::uint8_t> Bytes;
};

// Dropping comes before padding: "1 2 3" keeps 123, which becomes 0123 and so 01 23. Padding at
// the end would give 12 30 instead. Lower-case digits count here, although HexDigitValue gives 0
// for them.
TEST(HexStrToBytes, Table) {
  const BytesCase table[] = {
      {"", {}},
      {"1", {0x01}},
      {"12", {0x12}},
      {"FFF", {0x0F, 0xFF}},
      {"fff", {0x0F, 0xFF}},
      {"ff00", {0xFF, 0x00}},
      {"8000", {0x80, 0x00}},
      {"x1y2", {0x12}},         // only the hex digits are kept
      {"1 2 3", {0x01, 0x23}},  // odd count: a 0 in front
      {"zz", {}},
      {"123456789A", {0x12, 0x34, 0x56, 0x78, 0x9A}},
      {"aBcDeF", {0xAB, 0xCD, 0xEF}},
  };
  for (const BytesCase& c : table) {
    // Because of these two bytes, the rows "" and "zz" pass only if the call empties the vector.
    std::vector<std::uint8_t> bytes{0xEE, 0xEE};  // replaced, not appended to
    kx::HexStrToBytes(c.S, bytes);
    EXPECT_EQ(bytes, c.Bytes) << c.S;
  }
}

// Shared by the hexadecimal, decimal and name tables. In the first two, Color is compared on
// failing rows as well, so those rows state the 0 that a failure must leave.
struct ColorCase {
  const char* S;
  bool Ok;
  TColor Color;
};

// At most six characters are accepted, and they are read as one number, so short input fills the
// low end: "ff" is 0x0000FF, the value clred has. Empty input fails, but "zz" succeeds with 0,
// because its length is fine and no digit remains.
TEST(HexStrToColor, Table) {
  const ColorCase table[] = {
      {"", false, 0},
      {"1", true, 0x000001},
      {"ff", true, 0x0000FF},
      {"FF", true, 0x0000FF},
      {"FFF", true, 0x000FFF},
      {"8000", true, 0x008000},
      {"FFFF", true, 0x00FFFF},
      {"FF0000", true, 0xFF0000},
      {"FFFFFF", true, 0xFFFFFF},  // upper bound: 6 digits
      {"ffffff", true, 0xFFFFFF},
      {"000000", true, 0x000000},
      {"123456", true, 0x123456},
      {"1234567", false, 0},  // 7 characters
      {"1000000", false, 0},
      {"FFFFFFFF", false, 0},
      // non-hex characters are dropped by HexStrToBytes; the length check counts them
      {"zz", true, 0},
      {"12zz", true, 0x12},
      {"x1y2z3", true, 0x000123},
  };
  for (const ColorCase& c : table) {
    // The start value has seven hex digits, more than any expected colour, so a call that leaves
    // it untouched fails the comparison on every row.
    TColor color = 0x7777777;  // Color := 0 first, also on failure
    EXPECT_EQ(kx::HexStrToColor(c.S, color), c.Ok) << c.S;
    EXPECT_EQ(color, c.Color) << c.S;
  }
}

// The limit counts characters, not size: "00000255" passes, while nine zeros fail. The mask comes
// after the conversion: 99999999 is 0x5F5E0FF, and its low 24 bits are 0xF5E0FF. In the same way
// -1, with all bits set, becomes 0xFFFFFF.
TEST(DecStrToColor, Table) {
  const ColorCase table[] = {
      {"0", true, 0},
      {"255", true, 0x0000FF},
      {"32768", true, 0x008000},
      {"16777215", true, 0xFFFFFF},
      {"16777216", true, 0},  // masked with 0xFFFFFF
      {"16777217", true, 1},
      {"99999999", true, 0xF5E0FF},  // upper bound: 8 digits
      {"00000000", true, 0},
      {"00000255", true, 0xFF},
      {"123456789", false, 0},  // 9 digits
      {"000000000", false, 0},
      {"", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {" 12", false, 0},
      {"$FF", false, 0},
      {"0x12", false, 0},
      // an optional sign is part of a decimal integer; the mask applies
      {"+5", true, 5},
      {"-1", true, 0xFFFFFF},
      {"-", false, 0},
      {"+", false, 0},
  };
  for (const ColorCase& c : table) {
    TColor color = 0x7777777;
    EXPECT_EQ(kx::DecStrToColor(c.S, color), c.Ok) << c.S;
    EXPECT_EQ(color, c.Color) << c.S;
  }
}

// Red is in the low byte and blue in the high one of the three, the reverse of HTML notation:
// clorange, 0x008CFF, is red FF, green 8C, blue 00.
TEST(ColorNameToColor, TheWholeTable) {
  const ColorCase table[] = {
      {"clblack", true, 0x000000},  {"clmaroon", true, 0x000080},     {"clgreen", true, 0x008000},
      {"clolive", true, 0x008080},  {"clnavy", true, 0x800000},       {"clpurple", true, 0x800080},
      {"clteal", true, 0x808000},   {"clgray", true, 0x808080},       {"clsilver", true, 0xC0C0C0},
      {"clred", true, 0x0000FF},    {"cllime", true, 0x00FF00},       {"clyellow", true, 0x00FFFF},
      {"clblue", true, 0xFF0000},   {"clfuchsia", true, 0xFF00FF},    {"clmagenta", true, 0xFF00FF},
      {"claqua", true, 0xFFFF00},   {"clltgray", true, 0xC0C0C0},     {"cldkgray", true, 0x808080},
      {"clwhite", true, 0xFFFFFF},  {"clmoneygreen", true, 0xC0DCC0}, {"clskyblue", true, 0xF0CAA6},
      {"clcream", true, 0xF0FBFF},  {"clmedgray", true, 0xA4A0A0},    {"clbrown", true, 0x17335C},
      {"clorange", true, 0x008CFF}, {"clpink", true, 0x9314FF},
  };
  for (const ColorCase& c : table) {
    TColor color = 0;
    EXPECT_TRUE(kx::ColorNameToColor(c.S, color)) << c.S;
    EXPECT_EQ(color, c.Color) << c.S;
  }
}

// Case is ignored, but the whole name must match: a missing prefix, a space at either end or one
// extra letter makes it a miss.
TEST(ColorNameToColor, CaseAndMisses) {
  TColor color = 0;
  EXPECT_TRUE(kx::ColorNameToColor("clRed", color));
  EXPECT_EQ(color, 0x0000FF);
  EXPECT_TRUE(kx::ColorNameToColor("CLRED", color));
  EXPECT_EQ(color, 0x0000FF);
  EXPECT_TRUE(kx::ColorNameToColor("ClMoneyGreen", color));
  EXPECT_EQ(color, 0xC0DCC0);
  // the named system colours and clNone are not in the table
  for (const char* miss : {"clBtnFace", "clNone", "clWindow", "clUnknown", "", "c", "cl", "red", "clred ", " clred",
                           "clred1", "clredd", "clskyblueclskyblueclskyblue"}) {
    // Set again for each name, and not to 0, since a miss here must keep the caller's value,
    // whereas the hexadecimal and decimal readers set 0 on failure.
    color = 0x123456;
    EXPECT_FALSE(kx::ColorNameToColor(miss, color)) << miss;
    EXPECT_EQ(color, 0x123456) << "Color must stay as it was: " << miss;
  }
}

// Each lookup must be checked for success too. A miss leaves its variable alone, so two misses in
// a later pair would still compare equal with the values of the pair before.
TEST(ColorNameToColor, Aliases) {
  TColor a = 0, b = 0;
  EXPECT_TRUE(kx::ColorNameToColor("clMagenta", a));
  EXPECT_TRUE(kx::ColorNameToColor("clFuchsia", b));
  EXPECT_EQ(a, b);
  EXPECT_TRUE(kx::ColorNameToColor("clLtGray", a));
  EXPECT_TRUE(kx::ColorNameToColor("clSilver", b));
  EXPECT_EQ(a, b);
  EXPECT_TRUE(kx::ColorNameToColor("clDkGray", a));
  EXPECT_TRUE(kx::ColorNameToColor("clGray", b));
  EXPECT_EQ(a, b);
}

// A colour from markup must stay within 24 bits so that IsSystemColor doesn't take it for a system
// colour.
TEST(ColorNameToColor, MarkupColoursCarryNoHighByte) {
  for (const char* name : {"clblack", "clwhite", "clpink", "clcream", "clskyblue"}) {
    TColor color = 0;
    ASSERT_TRUE(kx::ColorNameToColor(name, color));
    EXPECT_EQ(static_cast<std::uint32_t>(color) & 0xFF000000u, 0u) << name;
    EXPECT_FALSE(kx::IsSystemColor(color));
  }
}

// Value bounds checked through the tokenizer.
kx::TToken First(std::u16string_view caption) {
  // Positions in the caption count from 1, so this is its first character.
  std::size_t pos = 1;
  kx::TToken tok;
  // A fatal ASSERT_TRUE can't be used in a function that returns a value. After a failure here the
  // caller still goes on with tok.
  EXPECT_TRUE(kx::GetNextToken(caption, pos, tok));
  return tok;
}

// The dollar sign selects hexadecimal: $8000 and 32768 are the same number. The short tag c gives
// the same token kind as fc.
TEST(TagValuesThroughTokenizer, SameColourThreeWays) {
  for (const char16_t* caption : {u"<fc:$8000>", u"<fc:32768>", u"<fc:clgreen>"}) {
    const kx::TToken tok = First(caption);
    EXPECT_EQ(tok.Kind, kx::tkFontColor);
    EXPECT_EQ(tok.Value, 0x008000);
  }
  for (const char16_t* caption : {u"<fc:$ff>", u"<fc:ClRed>", u"<c:255>"}) {
    const kx::TToken tok = First(caption);
    EXPECT_EQ(tok.Kind, kx::tkFontColor);
    EXPECT_EQ(tok.Value, 0x0000FF);
  }
}

// A known tag whose value is refused comes back as a text token with value 0 and no text. The tab
// limit follows the notation: 9999 is the largest decimal value, yet $FFFF, which is 65535, is
// accepted.
TEST(TagValuesThroughTokenizer, Bounds) {
  struct Case {
    const char16_t* Caption;
    kx::TTokenKind Kind;
    std::int32_t Value;
  };
  const Case table[] = {
      {u"<fc:$FFFFFF>", kx::tkFontColor, 0xFFFFFF},
      {u"<fc:$1000000>", kx::tkText, 0},
      {u"<fc:99999999>", kx::tkFontColor, 0xF5E0FF},
      {u"<fc:123456789>", kx::tkText, 0},
      {u"<fc:clMagenta>", kx::tkFontColor, 0xFF00FF},
      {u"<fc:clFuchsia>", kx::tkFontColor, 0xFF00FF},
      {u"<fc:clLtGray>", kx::tkFontColor, 0xC0C0C0},
      {u"<fc:clDkGray>", kx::tkFontColor, 0x808080},
      {u"<fc:clBtnFace>", kx::tkText, 0},
      {u"<fc:clNone>", kx::tkText, 0},
      {u"<fc:clWindow>", kx::tkText, 0},
      {u"<fs:0>", kx::tkFontSize, 0},
      {u"<fs:999>", kx::tkFontSize, 999},
      {u"<fs:1000>", kx::tkText, 0},
      {u"<t:0>", kx::tkTab, 0},
      {u"<t>", kx::tkTab, 0},
      {u"<t:9999>", kx::tkTab, 9999},
      {u"<t:10000>", kx::tkText, 0},
      {u"<tf:$FFFF>", kx::tkTabFixed, 0xFFFF},
      {u"<t:$10000>", kx::tkText, 0},
  };
  for (const Case& c : table) {
    const kx::TToken tok = First(c.Caption);
    EXPECT_EQ(tok.Kind, c.Kind) << kx::TokenKindName(tok.Kind);
    EXPECT_EQ(tok.Value, c.Value);
    // Holds for the refused rows too, which sets them apart from a tag kept as literal text, as
    // below.
    EXPECT_TRUE(tok.Text.empty());
  }
  // cl3DLight breaks at the digit: a word
  const kx::TToken word = First(u"<fc:cl3DLight>");
  EXPECT_EQ(word.Kind, kx::tkText);
  // The word keeps its angle brackets, so the caption's own characters come through unchanged.
  EXPECT_EQ(word.Text, u"<fc:cl3DLight>");
}

}  // namespace
