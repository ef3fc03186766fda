// SPDX-License-Identifier: MIT
// Unit tests of the UTF-8 <-> UTF-16 conversions used by the markup reader and the UTF-8 caption.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "kxlabel/markup.h"

namespace {

// Writes bytes as two-digit upper-case hex groups with one space between them, so the string
// "\xC3\xBC" becomes "C3 BC" and empty input gives an empty string. Comparing and printing in this
// form keeps malformed UTF-8 and NUL bytes readable in a failure message.
std::string Hex(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    char buf[4];
    // The inner cast must come first: where char is signed, 0xC3 would widen to FFFFFFC3 and the
    // four-byte buffer would cut the output to "FFF".
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

// The UTF-16 counterpart of Hex, with four digits per code unit. It works on units, not code
// points, so U+1F600 shows as "D83D DE00" and an unpaired surrogate stays visible as itself.
std::string Units(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

// One text and its UTF-8 form, read from left to right by the encoder test and from right to left
// by the decoder test. Building either field from a plain literal stops at the first NUL, so a NUL
// row needs the count-and-character constructor.
struct EncodeCase {
  std::u16string Text;
  std::string Bytes;
};

TEST(WideToUtf8, Table) {
  // The rows sit on both sides of each length change: 7F/80, 7FF/800 and FFFF/10000. As a worked
  // value, 20AC splits into the bit groups 0010, 000010 and 101100, which gives E2 82 AC.
  const EncodeCase table[] = {
      {u"", ""},
      {u"A", "A"},
      {u"\u007F", "\x7F"},
      {std::u16string(1, u'\0'), std::string(1, '\0')},
      {u"\u0080", "\xC2\x80"},
      {u"\u00FC", "\xC3\xBC"},
      {u"\u07FF", "\xDF\xBF"},
      {u"\u0800", "\xE0\xA0\x80"},
      {u"\u20AC", "\xE2\x82\xAC"},
      {u"\uFFFF", "\xEF\xBF\xBF"},
      {u"\U00010000", "\xF0\x90\x80\x80"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      // unpaired surrogates: their three-byte forms
      {std::u16string(1, char16_t(0xD800)), "\xED\xA0\x80"},
      {std::u16string(1, char16_t(0xDBFF)), "\xED\xAF\xBF"},
      {std::u16string(1, char16_t(0xDC00)), "\xED\xB0\x80"},
      {std::u16string(1, char16_t(0xDFFF)), "\xED\xBF\xBF"},
      {std::u16string{char16_t(0xD800), u'x'}, "\xED\xA0\x80x"},
      {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "\xED\xB0\x80\xED\xA0\x80"},  // low then high
      {std::u16string{char16_t(0xD800), char16_t(0xD83D), char16_t(0xDE00)}, "\xED\xA0\x80\xF0\x9F\x98\x80"},
  };
  for (const EncodeCase& c : table) EXPECT_EQ(Hex(kx::WideToUtf8(c.Text)), Hex(c.Bytes)) << Units(c.Text);
}

TEST(DecodeUtf8, ValidInput) {
  // No row holds an encoded surrogate, so the result must be the same for both values of the flag.
  // The mixed row splits its byte literal because a hex escape swallows following hex digits: \xAC
  // directly before b would be read as one escape.
  const EncodeCase table[] = {
      {u"", ""},
      {u"Hello", "Hello"},
      {u"\u00FC", "\xC3\xBC"},
      {u"\u0800", "\xE0\xA0\x80"},
      {u"\uD7FF", "\xED\x9F\xBF"},  // just below the surrogates
      {u"\uE000", "\xEE\x80\x80"},  // just above them
      {u"\uFFFD", "\xEF\xBF\xBD"},
      {u"\U00010000", "\xF0\x90\x80\x80"},  // four bytes give a surrogate pair
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {u"a\u20ACb\U0001F600c",
       "a\xE2\x82\xAC"
       "b\xF0\x9F\x98\x80"
       "c"},
  };
  for (const EncodeCase& c : table) {
    for (bool allow : {false, true}) {
      // Starting with junk proves that the output is replaced, not appended to; the empty row
      // would otherwise leave the old text behind.
      std::u16string out = u"junk";
      kx::Utf8Error err;
      EXPECT_TRUE(kx::DecodeUtf8(c.Bytes, out, &err, allow)) << Hex(c.Bytes) << ": " << err.Reason;
      EXPECT_EQ(Units(out), Units(c.Text)) << Hex(c.Bytes);
    }
  }
}

// Offset is the zero-based index of the byte that starts the bad sequence, not of the byte that
// exposes it: in "ok\xE2\x28\xA1" the wrong byte is at 3, but the expected offset is 2.
struct ErrorCase {
  std::string Bytes;
  std::size_t Offset;
  const char* Reason;
};

TEST(DecodeUtf8, Errors) {
  // Some inputs could fit two reasons, and the rows fix which one wins: C0 and C1 count as invalid
  // lead bytes, while E0 80 80 and F0 80 80 80 count as overlong.
  const ErrorCase table[] = {
      // truncated sequences
      {"\xC3", 0, "truncated sequence"},
      {"A\xC3", 1, "truncated sequence"},
      {"ab\xE2\x82", 2, "truncated sequence"},
      {"\xE2", 0, "truncated sequence"},
      {"\xF0\x9F\x98", 0, "truncated sequence"},
      {"xyz\xF0", 3, "truncated sequence"},
      // a continuation byte outside 80..BF
      {"\xC3\x41", 0, "invalid continuation byte"},
      {"\xC3\xC3\xBC", 0, "invalid continuation byte"},
      {"ok\xE2\x28\xA1", 2, "invalid continuation byte"},
      {"\xE2\x82\x28", 0, "invalid continuation byte"},
      {"\xF0\x9F\x98\x41", 0, "invalid continuation byte"},
      {"\xF0\x9F\xFF\x80", 0, "invalid continuation byte"},
      // stray continuation bytes
      {"\x80", 0, "unexpected continuation byte"},
      {"ab\xBF", 2, "unexpected continuation byte"},
      {"\xC3\xBC\xBC", 2, "unexpected continuation byte"},
      // invalid lead bytes
      {"\xC0\x80", 0, "invalid lead byte"},
      {"\xC1\xBF", 0, "invalid lead byte"},
      {"a\xF5\x80\x80\x80", 1, "invalid lead byte"},
      {"\xF8\x88\x80\x80\x80", 0, "invalid lead byte"},
      {"\xFE", 0, "invalid lead byte"},
      {"\xFF", 0, "invalid lead byte"},
      // overlong forms
      {"\xE0\x80\x80", 0, "overlong encoding"},
      {"\xE0\x9F\xBF", 0, "overlong encoding"},
      {"\xF0\x80\x80\x80", 0, "overlong encoding"},
      {"\xF0\x8F\xBF\xBF", 0, "overlong encoding"},
      // above U+10FFFF
      {"\xF4\x90\x80\x80", 0, "code point above U+10FFFF"},
      {"ab\xF4\xBF\xBF\xBF", 2, "code point above U+10FFFF"},
      // encoded surrogates without allowSurrogates
      {"\xED\xA0\x80", 0, "encoded surrogate"},
      {"x\xED\xBF\xBF", 1, "encoded surrogate"},
      {"\xED\xA0\xBD\xED\xB8\x80", 0, "encoded surrogate"},
  };
  for (const ErrorCase& c : table) {
    std::u16string out = u"junk";
    kx::Utf8Error err;
    EXPECT_FALSE(kx::DecodeUtf8(c.Bytes, out, &err, false)) << Hex(c.Bytes);
    // A failure must also drop what was decoded before the error: "xyz\xF0" may not leave "xyz" in
    // the output.
    EXPECT_TRUE(out.empty()) << Hex(c.Bytes);
    EXPECT_EQ(err.Offset, c.Offset) << Hex(c.Bytes);
    EXPECT_EQ(err.Reason, c.Reason) << Hex(c.Bytes);
    // Utf8ToWide allows surrogates; every other error gives the empty string.
    if (std::string(c.Reason) != "encoded surrogate") {
      EXPECT_TRUE(kx::Utf8ToWide(c.Bytes).empty()) << Hex(c.Bytes);
      std::u16string out2;
      // Allowing surrogates relaxes that one check and must not let the other errors through.
      EXPECT_FALSE(kx::DecodeUtf8(c.Bytes, out2, nullptr, true)) << Hex(c.Bytes);
    }
  }
}

TEST(DecodeUtf8, EncodedSurrogatesWhenAllowed) {
  std::u16string out;
  kx::Utf8Error err;
  // ED A0 80 carries the bits 1101, 100000 and 000000, which is D800.
  ASSERT_TRUE(kx::DecodeUtf8("\xED\xA0\x80", out, &err, true));
  EXPECT_EQ(Units(out), "D800");
  ASSERT_TRUE(kx::DecodeUtf8("\xED\xBF\xBF", out, &err, true));
  EXPECT_EQ(Units(out), "DFFF");
  // a high and a low surrogate encoded separately just give the two code units
  ASSERT_TRUE(kx::DecodeUtf8("\xED\xA0\xBD\xED\xB8\x80", out, &err, true));
  // F0 9F 98 80 decodes to the same two units, so with surrogates allowed, different byte strings
  // can give equal text.
  EXPECT_EQ(Units(out), "D83D DE00");
  // a truncated surrogate form is still truncated
  EXPECT_FALSE(kx::DecodeUtf8("\xED\xA0", out, &err, true));
  EXPECT_EQ(err.Reason, "truncated sequence");
  // The output still held the pair from the previous call, so this shows that it was cleared.
  EXPECT_TRUE(out.empty());
}

TEST(DecodeUtf8, NullErrorPointer) {
  std::u16string out;
  EXPECT_FALSE(kx::DecodeUtf8("\xC3", out, nullptr, false));
  EXPECT_TRUE(kx::DecodeUtf8("\xC3\xBC", out, nullptr, false));
  EXPECT_EQ(out, u"\u00FC");
}

TEST(Utf8ToWide, CaptionExamples) {
  EXPECT_EQ(kx::Utf8ToWide("\xC3\xBC"), u"\u00FC");
  // Failure and empty input both return an empty string here; a caller that must tell them apart
  // needs the result of DecodeUtf8.
  EXPECT_TRUE(kx::Utf8ToWide("\xC3").empty());
  EXPECT_TRUE(kx::Utf8ToWide("").empty());
  EXPECT_EQ(kx::Utf8ToWide("<b>Hi</b>"), u"<b>Hi</b>");
  EXPECT_EQ(Units(kx::Utf8ToWide("\xED\xA0\x80")), "D800");
  // the entity replacements held as UTF-8
  EXPECT_EQ(kx::Utf8ToWide("\xE2\x80\xA2"), u"\u2022");
  EXPECT_EQ(kx::Utf8ToWide("\xE2\x84\xA2"), u"\u2122");
}

TEST(Utf8RoundTrip, LoneSurrogatesAndEdges) {
  // The mixed orders check pairing: D800 D800 DC00 has to become one lone three-byte form followed
  // by one four-byte form, and a low unit before a high one must not be joined.
  const std::u16string samples[] = {
      std::u16string(1, char16_t(0xD800)),
      std::u16string(1, char16_t(0xDFFF)),
      std::u16string{char16_t(0xDC00), char16_t(0xD800)},
      std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)},
      std::u16string{u'a', char16_t(0xDBFF)},
      std::u16string{char16_t(0xDFFF), u'b', char16_t(0xD800)},
      u"\U0001F600\U0010FFFF\U00010000",
      std::u16string{u'\0', u'x', u'\0'},
      u"\u007F\u0080\u07FF\u0800\uFFFF",
  };
  for (const std::u16string& s : samples) {
    const std::string bytes = kx::WideToUtf8(s);
    std::u16string back;
    kx::Utf8Error err;
    // Surrogates must be allowed, since most samples contain unpaired ones that the strict mode
    // rejects.
    ASSERT_TRUE(kx::DecodeUtf8(bytes, back, &err, true)) << Units(s) << ": " << err.Reason;
    EXPECT_EQ(Units(back), Units(s));
    EXPECT_EQ(Units(kx::Utf8ToWide(bytes)), Units(s));
  }
}

TEST(Utf8RoundTrip, RandomStrings) {
  // The constant seed makes a failing round repeatable with the same standard library.
  std::mt19937 rng(12345u);
  // Weighted towards the interesting ranges: ASCII, 2-byte, 3-byte, surrogates.
  std::uniform_int_distribution<int> range(0, 5);
  std::uniform_int_distribution<int> len(0, 24);
  for (int round = 0; round < 3000; ++round) {
    std::u16string s;
    const int n = len(rng);
    for (int k = 0; k < n; ++k) {
      char16_t c = 0;
      switch (range(rng)) {
        case 0: c = static_cast<char16_t>(rng() % 0x80); break;
        case 1: c = static_cast<char16_t>(0x80 + rng() % 0x780); break;
        // Covers 0800 to FFFF, surrogates included, so this case can add unpaired units too.
        case 2: c = static_cast<char16_t>(0x800 + rng() % 0xF800); break;
        // When this case is directly followed by the next one, the two units form a valid pair.
        case 3: c = static_cast<char16_t>(0xD800 + rng() % 0x400); break;  // high
        case 4: c = static_cast<char16_t>(0xDC00 + rng() % 0x400); break;  // low
        default: c = static_cast<char16_t>(rng() % 0x10000); break;
      }
      s.push_back(c);
    }
    const std::string bytes = kx::WideToUtf8(s);
    ASSERT_EQ(Units(kx::Utf8ToWide(bytes)), Units(s)) << Hex(bytes);
    // Without surrogates in the text the strict decoder accepts the bytes as well.
    bool lone = false;
    // Finds unpaired surrogates independently of the converter. A high unit with a low one after
    // it is skipped as a pair; for D800 D800 DC00 the first unit is marked lone and the other two
    // are passed over together.
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char16_t c = s[i];
      if (c >= 0xD800 && c <= 0xDBFF) {
        if (i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
          ++i;
        else
          lone = true;
      } else if (c >= 0xDC00 && c <= 0xDFFF) {
        // A low unit gets here when no high unit before it has claimed it.
        lone = true;
      }
    }
    std::u16string strict;
    // The check works both ways: strict decoding must succeed without lone surrogates, as pairs
    // were written as four bytes, and must fail as soon as there is one.
    EXPECT_EQ(kx::DecodeUtf8(bytes, strict, nullptr, false), !lone) << Units(s);
  }
}

}  // namespace
