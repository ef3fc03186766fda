// SPDX-License-Identifier: MIT
// Unit tests of the entity decoder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kxlabel/markup.h"

namespace {

std::string Show(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\x{%04X}", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

struct Case {
  const char16_t* In;
  const char16_t* Out;
};

TEST(DecodeEntities, Table) {
  const Case table[] = {
      {u"", u""},
      {u"plain", u"plain"},
      {u"&amp;", u"&"},
      {u"&AMP;", u"&"},
      {u"&Amp;", u"&"},
      {u"a&nbsp;b", u"a b"},  // a plain space, not U+00A0
      {u"&lt;b&gt;", u"<b>"},
      {u"&amp;lt;", u"&lt;"},  // a single pass
      {u"AT&T", u"AT&T"},      // no ';' after the '&'
      {u"&", u"&"},
      {u"a&", u"a&"},
      {u"&amp", u"&amp"},
      {u"&foo;bar", u"foobar"},  // unknown names lose '&' and ';' and are lower-cased
      {u"&Foo;", u"foo"},
      {u"&FOO;", u"foo"},
      {u"&;x", u"x"},  // an empty name disappears
      {u"x&;", u"x"},
      {u"&;&;", u""},
      {u"&&amp;", u"&&"},
      {u"&am&amp;", u"&am&"},
      {u"&a&b&c;", u"&a&bc"},
      {u"&amp;&amp;", u"&&"},
      {u"&lt;&gt", u"<&gt"},
      {u"&bull;&ndash;&trade;", u"\u2022\u2013\u2122"},
      {u"&cent;&copy;&reg;", u"\u00A2\u00A9\u00AE"},
      {u"&euro;5",
       u"\u20AC"
       u"5"},
      {u"&EURO;", u"\u20AC"},
      {u"&#65;", u"#65"},  // no numeric entities
      {u"&#x41;", u"#x41"},
      {u"a;b", u"a;b"},
      {u";&amp;;", u";&;"},
      {u"&nbsp", u"&nbsp"},
      {u"x&nbsp;&nbsp;y", u"x  y"},
      {u"&a b;", u"a b"},  // white space inside a name is kept
      // non-ASCII code units of an unknown name pass through unchanged (only A-Z lower-cased)
      {u"&\u00DCber\u0100X;", u"\u00DCber\u0100x"},
      {u"&\u00C4;", u"\u00C4"},
      {u"&\U0001F600;", u"\U0001F600"},
      {u"\u4E2D&amp;\u6587", u"\u4E2D&\u6587"},
  };
  for (const Case& c : table) {
    EXPECT_EQ(Show(kx::DecodeEntities(c.In)), Show(c.Out)) << "input: " << Show(c.In);
  }
}

TEST(EntityNameToText, TheWholeTable) {
  const Case table[] = {
      {u"amp", u"&"},        {u"bull", u"\u2022"}, {u"cent", u"\u00A2"},  {u"copy", u"\u00A9"},
      {u"euro", u"\u20AC"},  {u"gt", u">"},        {u"lt", u"<"},         {u"nbsp", u" "},
      {u"ndash", u"\u2013"}, {u"reg", u"\u00AE"},  {u"trade", u"\u2122"},
  };
  for (const Case& c : table) {
    const std::u16string text = kx::EntityNameToText(c.In);
    EXPECT_EQ(text.size(), 1u) << Show(c.In);
    EXPECT_EQ(Show(text), Show(c.Out)) << Show(c.In);
  }
}

TEST(EntityNameToText, OtherNamesComeBackUnchanged) {
  for (const char16_t* name : {u"AMP", u"Amp", u"foo", u"#65", u"ampx", u"am", u"nbsp ", u"\u00E9"}) {
    EXPECT_EQ(kx::EntityNameToText(name), std::u16string(name)) << Show(name);
  }
}

TEST(DecodeEntities, LargeInputs) {
  // Many entities, many '&' without ';', and one '&' before a long tail: the
  // results are checked; the decoder is linear in the input.
  std::u16string many;
  std::u16string expected;
  for (int k = 0; k < 20000; ++k) {
    many += u"&amp;x";
    expected += u"&x";
  }
  EXPECT_EQ(kx::DecodeEntities(many), expected);

  const std::u16string ampersands(200000, u'&');
  EXPECT_EQ(kx::DecodeEntities(ampersands), ampersands);

  const std::u16string tail = u"&" + std::u16string(200000, u'q');
  EXPECT_EQ(kx::DecodeEntities(tail), tail);

  const std::u16string longName = u"&" + std::u16string(100000, u'Q') + u";";
  EXPECT_EQ(kx::DecodeEntities(longName), std::u16string(100000, u'q'));
}

}  // namespace
