// SPDX-License-Identifier: MIT
// Unit tests of the markup tokenizer. Table-driven: a caption
// is tokenized completely into a compact readable list and compared with the
// expected list. Each token is written as
//     Kind[=value]['text']@pos
// where Kind is the token kind without "tk", value is shown for the value
// tags (colours as $BBGGRR in hex), text is shown for tkText and tkSpace (\r,
// \n, \t and code units outside 0x20..0x7E escaped as \x{XXXX}), and pos is
// Pos after the call. The helper also checks the stream-wide rules: the
// final false call leaves Pos at length + 1 and the token reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "kxlabel/markup.h"

namespace {

using kx::GetNextToken;
using kx::TToken;
using kx::TTokenKind;

std::string Escape(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    if (c == u'\r') {
      out += "\\r";
    } else if (c == u'\n') {
      out += "\\n";
    } else if (c == u'\t') {
      out += "\\t";
    } else if (c == u'\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\x{%04X}", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

std::string Render(const TToken& t, std::size_t pos) {
  std::string s = kx::TokenKindName(t.Kind);
  if (s.rfind("tk", 0) == 0) s.erase(0, 2);
  switch (t.Kind) {
    case kx::tkFontColor:
    case kx::tkBackColor: {
      char buf[16];
      std::snprintf(buf, sizeof buf, "=$%06X", static_cast<unsigned>(t.Value));
      s += buf;
      break;
    }
    case kx::tkFontSize:
    case kx::tkTab:
    case kx::tkTabFixed: s += "=" + std::to_string(t.Value); break;
    case kx::tkText:
    case kx::tkSpace: s += "'" + Escape(t.Text) + "'"; break;
    default: break;
  }
  return s + "@" + std::to_string(pos);
}

// Tokenizes the whole caption; tokens separated by one space.
std::string Lex(std::u16string_view caption) {
  std::string out;
  std::size_t pos = 1;
  TToken tok;
  std::size_t calls = 0;
  while (GetNextToken(caption, pos, tok)) {
    if (!out.empty()) out += ' ';
    out += Render(tok, pos);
    if (++calls > caption.size() + 1) {
      ADD_FAILURE() << "no end of the stream for " << Escape(caption);
      break;
    }
  }
  EXPECT_EQ(pos, caption.size() + 1) << "final Pos for '" << Escape(caption) << "'";
  EXPECT_EQ(tok.Kind, kx::tkNone) << "token not reset by the final call";
  EXPECT_TRUE(tok.Text.empty());
  EXPECT_EQ(tok.Value, 0);
  return out;
}

struct Case {
  std::u16string Caption;
  const char* Expected;
};

void RunTable(const std::vector<Case>& table) {
  for (const Case& c : table) {
    EXPECT_EQ(Lex(c.Caption), c.Expected) << "caption: '" << Escape(c.Caption) << "'";
  }
}

// ---------------------------------------------------------------------------
// Outside a tag and white-space runs.

TEST(Tokenizer, WordsAndWhiteSpace) {
  RunTable({
      {u"", ""},
      {u"x", "Text'x'@2"},
      {u"Hello world", "Text'Hello'@6 Space' '@7 Text'world'@12"},
      // outside, white space with a pending word: the word ends, the space stays
      {u"ab cd", "Text'ab'@3 Space' '@4 Text'cd'@6"},
      // outside, white space with nothing pending: a run starts
      {u" x", "Space' '@2 Text'x'@3"},
      // outside, '<' with a pending word: the word ends before the '<'
      {u"ab<b>", "Text'ab'@3 Bold@6"},
      {u"x<y", "Text'x'@2 Text'<y'@4"},
      // '>' and '&' are ordinary word characters
      {u"a>b&c", "Text'a>b&c'@6"},
      {u">", "Text'>'@2"},
      // only tab, LF, CR and space are white space
      {u"a\u00A0b", "Text'a\\x{00A0}b'@4"},
      {u"a\u3000b", "Text'a\\x{3000}b'@4"},
      {u"a\vb\fc", "Text'a\\x{000B}b\\x{000C}c'@6"},
      // white-space run: normalised character by character
      {u"a\r\nb", "Text'a'@2 Space' '@4 Text'b'@5"},
      {u"a\rb", "Text'a'@2 Space''@3 Text'b'@4"},
      {u"a\nb", "Text'a'@2 Space' '@3 Text'b'@4"},
      {u"a\tb", "Text'a'@2 Space'\\t'@3 Text'b'@4"},
      {u"a  \t\r\nb", "Text'a'@2 Space'  \\t '@7 Text'b'@8"},
      {u"a  \r\n\tb", "Text'a'@2 Space'   \\t'@7 Text'b'@8"},
      // a run that reaches the end of the caption keeps its raw characters
      {u"a\r\n", "Text'a'@2 Space'\\r\\n'@4"},
      {u"  ", "Space'  '@3"},
      {u"\n", "Space'\\n'@2"},
      {u"\nx", "Space' '@2 Text'x'@3"},
      {u"\r", "Space'\\r'@2"},
      {u"a \t\r\n", "Text'a'@2 Space' \\t\\r\\n'@6"},
      // the white space after a tag
      {u"<br>\r\nx", "Break@5 Space' '@7 Text'x'@8"},
      {u"<br>\r\n", "Break@5 Space'\\r\\n'@7"},
      // a run ends at the '<' of a tag
      {u" <b>", "Space' '@2 Bold@5"},
      // entities are decoded inside words only
      {u"a&nbsp;b", "Text'a b'@9"},
      {u"&lt;b&gt;", "Text'<b>'@10"},
      {u"x&amp;", "Text'x&'@7"},
      {u"&amp; &lt;", "Text'&'@6 Space' '@7 Text'<'@11"},
      {u"AT&T x", "Text'AT&T'@5 Space' '@6 Text'x'@7"},
      {u"&euro;5", "Text'\\x{20AC}5'@8"},
  });
}

// ---------------------------------------------------------------------------
// The state '<'.

TEST(Tokenizer, StateLessThan) {
  RunTable({
      // white space after '<' is skipped, any amount
      {u"< b>", "Bold@5"},
      {u"<\r\nb>", "Bold@6"},
      {u"< \t \r\n b>", "Bold@10"},
      // '<' after '<' starts over
      {u"<<b>", "Bold@5"},
      {u"<<<i>", "Italic@6"},
      {u"< <\tb>", "Bold@7"},
      // tag names without regard to case
      {u"<B>", "Bold@4"},
      {u"<I><U><S><A>", "Italic@4 Underline@7 StrikeOut@10 Link@13"},
      {u"<Br><bR><BR>", "Break@5 Break@9 Break@13"},
      {u"<DSP><Dsp>", "DSP@6 DSP@11"},
      // any other character: the '<' becomes a word
      {u"<x>y", "Text'<x>y'@5"},
      {u"<x> y", "Text'<x>'@4 Space' '@5 Text'y'@6"},
      {u"< >z", "Text'< >z'@5"},
      {u"<>", "Text'<>'@3"},
      {u"<1", "Text'<1'@3"},
      {u"<:", "Text'<:'@3"},
      {u"<>>", "Text'<>>'@4"},
      {u"<&lt;", "Text'<<'@6"},
      {u"<x<b>", "Text'<x'@3 Bold@6"},
      {u"<\u00E9>", "Text'<\\x{00E9}>'@4"},  // U+00E9 counts as itself
      {u"<\u00FF>", "Text'<\\x{00FF}>'@4"},
      // a code unit above U+00FF counts as 'a'
      {u"<\u0100>", "Link@4"},
      {u"<\u4E2D>", "Link@4"},
      {u"</\u0100>", "LinkEnd@5"},
      {std::u16string{u'<', char16_t(0xD83D), u'>'}, "Link@4"},  // a lone surrogate too
      {u"<\u0100x>", "Text'<\\x{0100}x>'@5"},
      // end of the caption in the state '<': nothing
      {u"<", ""},
      {u"< ", ""},
      {u"<<", ""},
      {u"< \r\n", ""},
      {u"x<", "Text'x'@2"},
      {u"x <", "Text'x'@2 Space' '@3"},
  });
}

// ---------------------------------------------------------------------------
// Simple tags and their broken forms (every state from '<b' to '<a').

TEST(Tokenizer, SimpleTags) {
  RunTable({
      // <b
      {u"<b>", "Bold@4"},
      {u"<b>x", "Bold@4 Text'x'@5"},
      {u"<bx>y", "Text'<bx>y'@6"},
      {u"<b >", "Text'<b >'@5"},
      {u"<b x", "Text'<b x'@5"},
      {u"<bx y", "Space' '@5 Text'y'@6"},  // broken tag, then white space: it vanishes
      {u"<bx \r\ny", "Space'  '@7 Text'y'@8"},
      {u"<b  y", "Space' '@5 Text'y'@6"},  // the breaking space is consumed by the reset
      {u"<bx ", "Space'<bx '@5"},          // ... unless the run reaches the end
      {u"<bx \r\n", "Space'<bx \\r\\n'@7"},
      {u"<bx<i>", "Italic@7"},      // '<' after a broken tag starts a new one
      {u"<b<b>", "Text'<b<b>'@6"},  // '<' inside a tag starts nothing
      {u"<bx", ""},                 // broken at the end: nothing
      {u"<b", ""},
      {u"<b\u0100>", "Text'<b\\x{0100}>'@5"},
      // <br
      {u"<br>", "Break@5"},
      {u"<brx>", "Text'<brx>'@6"},
      {u"<br >", "Text'<br >'@6"},
      {u"<br", ""},
      {u"<br/>", "Text'<br/>'@6"},
      // <i <u <s <a
      {u"<i>", "Italic@4"},
      {u"<ix>", "Text'<ix>'@5"},
      {u"<i", ""},
      {u"<u>", "Underline@4"},
      {u"<ux>", "Text'<ux>'@5"},
      {u"<u", ""},
      {u"<s>", "StrikeOut@4"},
      {u"<sx>", "Text'<sx>'@5"},
      {u"<s", ""},
      {u"<a>", "Link@4"},
      {u"<a href>", "Text'<a href>'@9"},
      {u"<a", ""},
      // <d <ds <dsp
      {u"<dsp>", "DSP@6"},
      {u"<dsp>x", "DSP@6 Text'x'@7"},
      {u"<dsp> ", "DSP@6 Space' '@7"},
      {u"<dx>", "Text'<dx>'@5"},
      {u"<dsx>", "Text'<dsx>'@6"},
      {u"<dspx>", "Text'<dspx>'@7"},
      {u"<d", ""},
      {u"<ds", ""},
      {u"<dsp", ""},
      // <f with neither s nor c
      {u"<fx>", "Text'<fx>'@5"},
      {u"<f>", ""},
      {u"<f", ""},
  });
}

// ---------------------------------------------------------------------------
// Closing tags: the state '</' and after.

TEST(Tokenizer, ClosingTags) {
  RunTable({
      {u"</b></i></u></s></a>", "BoldEnd@5 ItalicEnd@9 UnderlineEnd@13 StrikeOutEnd@17 LinkEnd@21"},
      {u"</fs></fc></c></bc>", "FontSizeEnd@6 FontColorEnd@11 FontColorEnd@15 BackColorEnd@20"},
      {u"</B></FS></FC></BC></C>", "BoldEnd@5 FontSizeEnd@10 FontColorEnd@15 BackColorEnd@20 FontColorEnd@24"},
      // white space after '/' is skipped
      {u"</ b>", "BoldEnd@6"},
      {u"</\r\n\t b>", "BoldEnd@9"},
      {u"< / b>", "BoldEnd@7"},
      // '</' followed by a character that starts no closing tag: a word
      {u"</x>", "Text'</x>'@5"},
      {u"</<b>", "Text'</<b>'@6"},  // also '<'
      {u"</t>", "Text'</t>'@5"},
      {u"</br>", "Text'</br>'@6"},
      {u"</dsp>", "Text'</dsp>'@7"},
      {u"</>", "Text'</>'@4"},
      {u"</", ""},
      {u"</ ", ""},
      // broken closing tags
      {u"</bx>", "Text'</bx>'@6"},
      {u"</b >", "Text'</b >'@6"},
      {u"</bcx>", "Text'</bcx>'@7"},
      {u"</ix>", "Text'</ix>'@6"},
      {u"</ux>", "Text'</ux>'@6"},
      {u"</sx>", "Text'</sx>'@6"},
      {u"</ax>", "Text'</ax>'@6"},
      {u"</fx>", "Text'</fx>'@6"},
      {u"</fs >", "Text'</fs >'@7"},
      {u"</cx>", "Text'</cx>'@6"},
      {u"</c:clRed>", "Text'</c:clRed>'@11"},
      {u"</b", ""},
      {u"</bc", ""},
      {u"</f", ""},
      {u"</fs", ""},
      {u"</c", ""},
      {u"</a", ""},
  });
}

// ---------------------------------------------------------------------------
// Font size: <f, <fs, <fs:, digits, gap, complete.

TEST(Tokenizer, FontSize) {
  RunTable({
      {u"<fs:12>", "FontSize=12@8"},
      {u"<FS:12>", "FontSize=12@8"},
      {u"<fS:12>", "FontSize=12@8"},
      {u"<fs:0>", "FontSize=0@7"},
      {u"<fs:999>", "FontSize=999@9"},
      {u"<fs:007>", "FontSize=7@9"},
      {u"<fs:300>", "FontSize=300@9"},
      // complete followed by text: the character after '>' is not consumed
      {u"<fs:8>x", "FontSize=8@7 Text'x'@8"},
      {u"<fs:8><b>", "FontSize=8@7 Bold@10"},
      // one white-space character between the value and '>'
      {u"<fs:10 >", "FontSize=10@9"},
      {u"<fs:10\t>", "FontSize=10@9"},
      {u"<fs:10\r>", "FontSize=10@9"},
      {u"<fs:10\n>", "FontSize=10@9"},
      // invalid values: an empty tkText
      {u"<fs:1000>", "Text''@10"},
      {u"<fs:0000>", "Text''@10"},
      {u"<fs:1000>x", "Text''@10 Text'x'@11"},
      // broken forms
      {u"<fs:10  >", "Text'<fs:10  >'@10"},
      {u"<fs: 10>", "Text'<fs: 10>'@9"},
      {u"<fs :10>", "Text'<fs :10>'@9"},
      {u"<fs 12>", "Text'<fs 12>'@8"},
      {u"<fs:>", ""},
      {u"<fs:>x", "Text'<fs:>x'@7"},
      {u"<fs:x>", "Text'<fs:x>'@7"},
      {u"<fs:1x>", "Text'<fs:1x>'@8"},
      {u"<fs:10 x>", "Text'<fs:10 x>'@10"},
      {u"<fsx>", "Text'<fsx>'@6"},
      {u"<fs:1x<fs:2>", "FontSize=2@13"},
      {u"<fs:1\u0100>", "Text'<fs:1\\x{0100}>'@8"},
      // end of the caption inside the tag: nothing
      {u"<fs", ""},
      {u"<fs:", ""},
      {u"<fs:12", ""},
      {u"<fs:12 ", ""},
      {u"<fs:10 x", ""},
      {u"x<fs:12", "Text'x'@2"},
  });
}

// ---------------------------------------------------------------------------
// Colours: <c, <fc, <bc; <c:, $ digits, digits, name, gap, complete.

TEST(Tokenizer, Colours) {
  RunTable({
      // the three tags
      {u"<c:clRed>", "FontColor=$0000FF@10"},
      {u"<fc:clred>", "FontColor=$0000FF@11"},
      {u"<bc:clred>", "BackColor=$0000FF@11"},
      {u"<FC:CLRED>", "FontColor=$0000FF@11"},
      {u"<Bc:clRed>", "BackColor=$0000FF@11"},
      {u"<C:ClRed>", "FontColor=$0000FF@10"},
      // hexadecimal
      {u"<bc:$FFFF>", "BackColor=$00FFFF@11"},
      {u"<fc:$8000>", "FontColor=$008000@11"},
      {u"<fc:$ff>", "FontColor=$0000FF@9"},
      {u"<fc:$FFFFFF>", "FontColor=$FFFFFF@13"},
      {u"<fc:$fFfFfF>", "FontColor=$FFFFFF@13"},
      {u"<fc:$000000>", "FontColor=$000000@13"},
      {u"<fc:$1>", "FontColor=$000001@8"},
      {u"<fc:$aA>", "FontColor=$0000AA@9"},
      {u"<fc:$FFF>", "FontColor=$000FFF@10"},
      {u"<fc:$>", "Text''@7"},
      {u"<fc:$1234567>", "Text''@14"},
      {u"<fc:$1000000>", "Text''@14"},
      {u"<fc:$FF >", "FontColor=$0000FF@10"},
      {u"<fc:$12g>", "Text'<fc:$12g>'@10"},
      {u"<fc:$ >", "Text''@8"},  // '$' then the gap: an empty hex value
      // decimal
      {u"<fc:32768>", "FontColor=$008000@11"},
      {u"<fc:0>", "FontColor=$000000@7"},
      {u"<fc:16777215>", "FontColor=$FFFFFF@14"},
      {u"<fc:16777216>", "FontColor=$000000@14"},
      {u"<fc:16777217>", "FontColor=$000001@14"},
      {u"<fc:99999999>", "FontColor=$F5E0FF@14"},
      {u"<fc:123456789>", "Text''@15"},
      {u"<fc:255\r>", "FontColor=$0000FF@10"},
      {u"<fc:12a>", "Text'<fc:12a>'@9"},
      {u"<fc:12$>", "Text'<fc:12$>'@9"},
      // names
      {u"<fc:clgreen>", "FontColor=$008000@13"},
      {u"<fc:clUnknown>", "Text''@15"},
      {u"<fc:clBtnFace>", "Text''@15"},
      {u"<fc:clNone>", "Text''@12"},
      {u"<fc:clWindow>", "Text''@14"},
      {u"<fc:c>", "Text''@7"},
      {u"<fc:cl3DLight>", "Text'<fc:cl3DLight>'@15"},
      {u"<fc:red>x", "Text'<fc:red>x'@10"},
      {u"<fc:clRed >", "FontColor=$0000FF@12"},
      {u"<fc:cl-red>", "Text'<fc:cl-red>'@12"},
      {u"<fc:cl\u0100qua>", "FontColor=$FFFF00@12"},  // U+0100 is collected as 'a'
      // no other prefix, no white space before the value
      {u"<fc:#FF>", "Text'<fc:#FF>'@9"},
      {u"<fc:0x12>", "Text'<fc:0x12>'@10"},
      {u"<fc: clRed>", "Text'<fc: clRed>'@12"},
      {u"<fc :clRed>", "Text'<fc :clRed>'@12"},
      // the gap holds one white-space character
      {u"<fc:clRed  >", "Text'<fc:clRed  >'@13"},
      {u"<fc:clRed x>", "Text'<fc:clRed x>'@13"},
      // broken after <c / <fc / <bc
      {u"<cx>", "Text'<cx>'@5"},
      {u"<c>x", "Text'<c>x'@5"},
      {u"<c>", ""},
      {u"<fcx>", "Text'<fcx>'@6"},
      {u"<bcx>", "Text'<bcx>'@6"},
      {u"<fc:>", ""},  // the reset consumes the '>'; nothing is left
      {u"<fc:>x", "Text'<fc:>x'@7"},
      // '<' after a broken colour tag starts a new tag, without the variant flag
      {u"<bcx<fc:clRed>", "FontColor=$0000FF@15"},
      {u"<bcx<c:clRed>", "FontColor=$0000FF@14"},
      {u"<bc<c:clRed>", "Text'<bc<c:clRed>'@13"},  // '<' inside a tag starts nothing
      // complete at the very end, and followed by a character
      {u"<fc:clRed>x", "FontColor=$0000FF@11 Text'x'@12"},
      {u"<bc:1> ", "BackColor=$000001@7 Space' '@8"},
      {u"<fc:clRed></fc>", "FontColor=$0000FF@11 FontColorEnd@16"},
      // end of the caption inside a colour tag
      {u"<c", ""},
      {u"<bc", ""},
      {u"<fc:", ""},
      {u"<fc:$", ""},
      {u"<fc:$FF", ""},
      {u"<fc:12", ""},
      {u"<fc:clRed", ""},
      {u"<fc:clRed ", ""},
  });
}

// ---------------------------------------------------------------------------
// Tabs: <t, <tf, <t:, digits, $ digits, gap, complete.

TEST(Tokenizer, Tabs) {
  RunTable({
      {u"<t>", "Tab=0@4"},
      {u"<T>", "Tab=0@4"},
      {u"<t:0>", "Tab=0@6"},
      {u"<t:100>", "Tab=100@8"},
      {u"<t:1234>", "Tab=1234@9"},
      {u"<t:9999>", "Tab=9999@9"},
      {u"<t:0050>", "Tab=50@9"},
      {u"<t:12345>", "Text''@10"},
      {u"<t:10000>", "Text''@10"},
      {u"<t:50>", "Tab=50@7"},
      {u"<t:50>x", "Tab=50@7 Text'x'@8"},
      {u"<t:50 >", "Tab=50@8"},
      {u"<T:50>", "Tab=50@7"},
      // fixed tabs: the f of tf in lower case only
      {u"<tf:30>", "TabFixed=30@8"},
      {u"<Tf:30>", "TabFixed=30@8"},
      {u"<tf:0>", "TabFixed=0@7"},
      {u"<tf:9999>", "TabFixed=9999@10"},
      {u"<tf:10000>", "Text''@11"},
      {u"<TF:30>", "Text'<TF:30>'@8"},
      {u"<tF:30>", "Text'<tF:30>'@8"},
      {u"<tf>", ""},
      {u"<tf>x", "Text'<tf>x'@6"},
      {u"<tf 30>", "Text'<tf 30>'@8"},
      {u"<tfx>", "Text'<tfx>'@6"},
      // the hexadecimal form: up to 4 digits, read as a hexadecimal number
      {u"<t:$64>", "Tab=100@8"},
      {u"<t:$0>", "Tab=0@7"},
      {u"<t:$ff>", "Tab=255@8"},
      {u"<t:$270F>", "Tab=9999@10"},
      {u"<t:$FFFF>", "Tab=65535@10"},
      {u"<tf:$FFFF>", "TabFixed=65535@11"},
      {u"<tf:$1e>", "TabFixed=30@9"},
      {u"<t:$aA>", "Tab=170@8"},
      {u"<t:$64 >", "Tab=100@9"},
      {u"<t:$>", "Text''@6"},
      {u"<tf:$>", "Text''@7"},
      {u"<t:$ >", "Text''@7"},
      {u"<t:$12345>", "Text''@11"},
      {u"<t:$0FFFF>", "Text''@11"},
      {u"<t:$g>", "Text'<t:$g>'@7"},
      // broken forms
      {u"<t >", "Text'<t >'@5"},
      {u"<tx>", "Text'<tx>'@5"},
      {u"<t:>", ""},
      {u"<t:>y", "Text'<t:>y'@6"},
      {u"<t:x>", "Text'<t:x>'@6"},
      {u"<t: 5>", "Text'<t: 5>'@7"},
      {u"<t:5x>", "Text'<t:5x>'@7"},
      {u"<t:5  >", "Text'<t:5  >'@8"},
      {u"<t:5 x", ""},
      {u"<t:-5>", "Text'<t:-5>'@7"},
      // end of the caption inside the tag
      {u"<t", ""},
      {u"<tf", ""},
      {u"<tf:", ""},
      {u"<t:", ""},
      {u"<t:5", ""},
      {u"<t:5 ", ""},
      {u"<t:$", ""},
      {u"<t:$5", ""},
  });
}

// ---------------------------------------------------------------------------
// Whole captions.

TEST(Tokenizer, Sequences) {
  RunTable({
      {u"Hello <b>bold</b> and <i>it</i>!",
       "Text'Hello'@6 Space' '@7 Bold@10 Text'bold'@14 BoldEnd@18 Space' '@19 Text'and'@22 Space' '@23 "
       "Italic@26 Text'it'@28 ItalicEnd@32 Text'!'@33"},
      {u"<a>link</a>", "Link@4 Text'link'@8 LinkEnd@12"},
      {u"x<br>y", "Text'x'@2 Break@6 Text'y'@7"},
      {u"a<t:100>b<tf:40>c<t>d", "Text'a'@2 Tab=100@9 Text'b'@10 TabFixed=40@17 Text'c'@18 Tab=0@21 Text'd'@22"},
      {u"1<dsp>2", "Text'1'@2 DSP@7 Text'2'@8"},
      {u"<fs:14>Big</fs>", "FontSize=14@8 Text'Big'@11 FontSizeEnd@16"},
      {u"<bc:clYellow>hi</bc>", "BackColor=$00FFFF@14 Text'hi'@16 BackColorEnd@21"},
      {u"word<bx>more", "Text'word'@5 Text'<bx>more'@13"},
      {u"<b>\r\n</b>", "Bold@4 Space' '@6 BoldEnd@10"},
      {u"a &lt;b&gt; c", "Text'a'@2 Space' '@3 Text'<b>'@12 Space' '@13 Text'c'@14"},
  });
}

// ---------------------------------------------------------------------------
// The interface rules around Pos and the token.

TEST(Tokenizer, PosBeyondEndReturnsFalseAtOnce) {
  TToken tok;
  tok.Kind = kx::tkBold;
  tok.Text = u"garbage";
  tok.Value = 42;
  std::size_t pos = 4;
  EXPECT_FALSE(GetNextToken(u"abc", pos, tok));
  EXPECT_EQ(pos, 4u);
  EXPECT_EQ(tok.Kind, kx::tkNone);
  EXPECT_TRUE(tok.Text.empty());
  EXPECT_EQ(tok.Value, 0);

  pos = 10;
  EXPECT_FALSE(GetNextToken(u"abc", pos, tok));
  EXPECT_EQ(pos, 10u);

  pos = 1;
  EXPECT_FALSE(GetNextToken(u"", pos, tok));
  EXPECT_EQ(pos, 1u);
}

TEST(Tokenizer, TokenIsResetOnEveryCall) {
  TToken tok;
  tok.Kind = kx::tkFontColor;
  tok.Text = u"old";
  tok.Value = 0x123456;
  std::size_t pos = 1;
  ASSERT_TRUE(GetNextToken(u"<b>", pos, tok));
  EXPECT_EQ(tok.Kind, kx::tkBold);
  EXPECT_TRUE(tok.Text.empty());
  EXPECT_EQ(tok.Value, 0);
}

TEST(Tokenizer, StartsInTheMiddle) {
  const std::u16string caption = u"ab <b>cd";
  TToken tok;
  std::size_t pos = 2;  // inside the first word
  ASSERT_TRUE(GetNextToken(caption, pos, tok));
  EXPECT_EQ(tok.Kind, kx::tkText);
  EXPECT_EQ(tok.Text, u"b");
  EXPECT_EQ(pos, 3u);
  pos = 5;  // on the 'b' of the tag
  ASSERT_TRUE(GetNextToken(caption, pos, tok));
  EXPECT_EQ(tok.Kind, kx::tkText);
  EXPECT_EQ(tok.Text, u"b>cd");
  EXPECT_EQ(pos, 9u);
}

TEST(Tokenizer, PosZeroIsReadAsTheStart) {
  TToken tok;
  std::size_t pos = 0;
  ASSERT_TRUE(GetNextToken(u"<i>", pos, tok));
  EXPECT_EQ(tok.Kind, kx::tkItalic);
  EXPECT_EQ(pos, 4u);
}

TEST(Tokenizer, InvalidValueTagLeavesValueZero) {
  TToken tok;
  std::size_t pos = 1;
  ASSERT_TRUE(GetNextToken(u"<fc:clNone>", pos, tok));
  EXPECT_EQ(tok.Kind, kx::tkText);
  EXPECT_TRUE(tok.Text.empty());
  EXPECT_EQ(tok.Value, 0);
}

TEST(Tokenizer, SurrogatePairsStayInWords) {
  const std::u16string caption = u"a\U0001F600b <\U0001F600>";
  // In the tag the high surrogate counts as 'a' (state <a) and the low one
  // then breaks it.
  EXPECT_EQ(Lex(caption), "Text'a\\x{D83D}\\x{DE00}b'@5 Space' '@6 Text'<\\x{D83D}\\x{DE00}>'@10");
}

TEST(Tokenizer, LongCaptionsTokenizeCompletely) {
  // One long word, one long run and a long name value: single tokens.
  const std::u16string word(100000, u'w');
  const std::u16string run(100000, u' ');
  std::u16string caption = word + run + u"<c:cl" + std::u16string(100000, u'x') + u">";
  std::size_t pos = 1;
  TToken tok;
  ASSERT_TRUE(GetNextToken(caption, pos, tok));
  EXPECT_EQ(tok.Kind, kx::tkText);
  EXPECT_EQ(tok.Text.size(), word.size());
  ASSERT_TRUE(GetNextToken(caption, pos, tok));
  EXPECT_EQ(tok.Kind, kx::tkSpace);
  EXPECT_EQ(tok.Text, run);
  ASSERT_TRUE(GetNextToken(caption, pos, tok));
  EXPECT_EQ(tok.Kind, kx::tkText);
  EXPECT_TRUE(tok.Text.empty());
  EXPECT_FALSE(GetNextToken(caption, pos, tok));
  EXPECT_EQ(pos, caption.size() + 1);
}

TEST(Tokenizer, TokenKindNames) {
  const char* expected[kx::kTokenKindCount] = {
      "tkNone",         "tkText",         "tkBold",           "tkBoldEnd",      "tkItalic",       "tkItalicEnd",
      "tkUnderline",    "tkUnderlineEnd", "tkStrikeOut",      "tkStrikeOutEnd", "tkFontColor",    "tkFontColorEnd",
      "tkLink",         "tkLinkEnd",      "tkSpace",          "tkBreak",        "tkTab",          "tkTabFixed",
      "tkDSP",          "tkFontSize",     "tkFontSizeEnd",    "tkBackColor",    "tkBackColorEnd", "tkSubscript",
      "tkSubscriptEnd", "tkSuperscript",  "tkSuperscriptEnd", "tkFontFace",     "tkFontFaceEnd",  "tkAlign",
  };
  for (int k = 0; k < kx::kTokenKindCount; ++k)
    EXPECT_STREQ(kx::TokenKindName(static_cast<TTokenKind>(k)), expected[k]) << k;
  EXPECT_STREQ(kx::TokenKindName(static_cast<TTokenKind>(-1)), "tkUnknown");
  EXPECT_STREQ(kx::TokenKindName(static_cast<TTokenKind>(kx::kTokenKindCount)), "tkUnknown");
  EXPECT_STREQ(kx::TokenKindName(static_cast<TTokenKind>(1000)), "tkUnknown");
}

TEST(Tokenizer, KindCodesArePartOfTheInterface) {
  EXPECT_EQ(static_cast<int>(kx::tkNone), 0);
  EXPECT_EQ(static_cast<int>(kx::tkText), 1);
  EXPECT_EQ(static_cast<int>(kx::tkFontColor), 10);
  EXPECT_EQ(static_cast<int>(kx::tkSpace), 14);
  EXPECT_EQ(static_cast<int>(kx::tkDSP), 18);
  EXPECT_EQ(static_cast<int>(kx::tkBackColorEnd), 22);
  EXPECT_EQ(kx::kMarkupTokenKindCount, 23);
  // The QLabel formats' kinds come after the markup's.
  EXPECT_EQ(static_cast<int>(kx::tkSubscript), 23);
  EXPECT_EQ(static_cast<int>(kx::tkAlign), 29);
  EXPECT_EQ(kx::kTokenKindCount, 30);
}

// ---------------------------------------------------------------------------
// Property test over pseudo-random captions built from markup fragments.

bool HasValue(TTokenKind k) {
  return k == kx::tkFontColor || k == kx::tkBackColor || k == kx::tkFontSize || k == kx::tkTab || k == kx::tkTabFixed;
}

TEST(Tokenizer, PropertiesOnRandomCaptions) {
  static const std::u16string kFragments[] = {
      u"<",
      u">",
      u"/",
      u"b",
      u"i",
      u"u",
      u"s",
      u"a",
      u"c",
      u"f",
      u"t",
      u"d",
      u"p",
      u"r",
      u":",
      u"$",
      u"0",
      u"1",
      u"9",
      u"F",
      u"x",
      u" ",
      u"\t",
      u"\r",
      u"\n",
      u"\r\n",
      u"&",
      u";",
      u"amp",
      u"nbsp",
      u"<b>",
      u"</b>",
      u"<fc:",
      u"<bc:",
      u"<c:",
      u"<fs:",
      u"<t:",
      u"<tf:",
      u"<Tf:",
      u"<dsp>",
      u"clRed",
      u"cl",
      u"12345",
      u"FFFF",
      u"999",
      u"123456789",
      u"\u0100",
      u"\u00E9",
      std::u16string(1, char16_t(0xD83D)),
      std::u16string(1, char16_t(0xDE00)),
      u"&lt;",
      u"</",
      u"<br>",
      u"<a>",
      u"</a>",
      u"$FFFFFF",
      u"16777216",
      u"<t>",
  };
  constexpr std::size_t kFragmentCount = sizeof(kFragments) / sizeof(kFragments[0]);
  std::mt19937 rng(20240611u);
  std::uniform_int_distribution<std::size_t> pick(0, kFragmentCount - 1);
  std::uniform_int_distribution<int> length(0, 40);

  for (int round = 0; round < 5000; ++round) {
    std::u16string caption;
    const int n = length(rng);
    for (int k = 0; k < n; ++k) caption += kFragments[pick(rng)];
    SCOPED_TRACE("caption: '" + Escape(caption) + "'");

    std::size_t pos = 1;
    TToken tok;
    std::size_t calls = 0;
    bool failed = false;
    while (true) {
      const std::size_t before = pos;
      const bool got = GetNextToken(caption, pos, tok);
      if (!got) {
        EXPECT_EQ(tok.Kind, kx::tkNone);
        break;
      }
      ++calls;
      if (pos < before + 1) {
        ADD_FAILURE() << "consumed nothing at " << before;
        failed = true;
      }
      if (pos > caption.size() + 1) {
        ADD_FAILURE() << "Pos beyond length + 1: " << pos;
        failed = true;
      }
      if (tok.Kind == kx::tkNone || static_cast<int>(tok.Kind) >= kx::kTokenKindCount) {
        ADD_FAILURE() << "bad kind " << static_cast<int>(tok.Kind);
        failed = true;
      }
      if (tok.Kind != kx::tkText && tok.Kind != kx::tkSpace && !tok.Text.empty()) {
        ADD_FAILURE() << kx::TokenKindName(tok.Kind) << " with a text";
        failed = true;
      }
      if (!HasValue(tok.Kind) && tok.Value != 0) {
        ADD_FAILURE() << kx::TokenKindName(tok.Kind) << " with value " << tok.Value;
        failed = true;
      }
      switch (tok.Kind) {
        case kx::tkFontSize:
          EXPECT_GE(tok.Value, 0);
          EXPECT_LE(tok.Value, 999);
          break;
        case kx::tkTab:
        case kx::tkTabFixed:
          EXPECT_GE(tok.Value, 0);
          EXPECT_LE(tok.Value, 0xFFFF);
          break;
        case kx::tkFontColor:
        case kx::tkBackColor:
          EXPECT_GE(tok.Value, 0);
          EXPECT_LE(tok.Value, 0xFFFFFF);
          break;
        case kx::tkSpace:
          // A run that does not reach the end holds only spaces and tabs.
          if (pos <= caption.size()) {
            for (char16_t ch : tok.Text)
              if (ch != u' ' && ch != u'\t') {
                ADD_FAILURE() << "run text holds " << static_cast<int>(ch);
                failed = true;
                break;
              }
          }
          break;
        default: break;
      }
      if (failed || calls > caption.size() + 1) break;
    }
    EXPECT_EQ(pos, caption.size() + 1);
    if (failed || ::testing::Test::HasFailure()) break;  // one caption is enough to debug
  }
}

// Decimal tab values stay within 0..9999; only the '$' form goes above.
TEST(Tokenizer, DecimalTabValuesWithinBounds) {
  for (int v : {0, 1, 9, 10, 99, 100, 999, 1000, 9999}) {
    const std::string digits = std::to_string(v);
    const std::u16string caption = u"<t:" + std::u16string(digits.begin(), digits.end()) + u">";
    std::size_t pos = 1;
    TToken tok;
    ASSERT_TRUE(GetNextToken(caption, pos, tok));
    EXPECT_EQ(tok.Kind, kx::tkTab);
    EXPECT_EQ(tok.Value, v);
  }
}

}  // namespace
