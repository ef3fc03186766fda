// SPDX-License-Identifier: MIT
// The QLabel formats in the core: HTML, plain text and Markdown read into
// the same word items as the markup; links with targets; paragraph
// alignment, sub- and superscript in the layout; broken input kept as
// text; what the diagnostics report. (Beside a QLabel: tests/qt.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxlabel/diagnostics.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"
#include "kxlabel/visible_text.h"
#include "label_fixture.h"

namespace {

using kx::TTextFormat;
using kxtest::Ascii;
using kxtest::U16;

// The items of a label, one token each: a word as its text with its
// format before it ("b", "i", "u", "s", "sub", "sup", "@size", "#rrggbb"
// colour, "bg#rrggbb", "{family}", "L<n>" for a link), " " a space, "|" a
// line break, ">n" a tab to n, ">>n" a hanging tab to n.
std::string Items(const kx::TKxLabel& Label) {
  std::string Out;
  // TColor keeps red in its low byte, so the bytes are printed from the low end up to give the
  // usual rrggbb order: clRed, 0x0000FF, comes out as "ff0000". Six digits and the terminating
  // zero fit the eight bytes of Buf.
  auto Hex = [](kx::TColor C) {
    const auto V = static_cast<std::uint32_t>(C);
    char Buf[8];
    std::snprintf(Buf, sizeof Buf, "%02x%02x%02x", V & 0xFF, (V >> 8) & 0xFF, (V >> 16) & 0xFF);
    return std::string(Buf);
  };
  for (const kx::TWordInfo* W : Label.Words()) {
    // A blank separates the items, which is why a space item itself has to be written as '_'.
    if (!Out.empty()) Out += ' ';
    switch (W->Kind()) {
      // These three cases continue the for loop, not just leave the switch, so spaces, breaks and
      // tabs are written without their format. A space inside bold text is a bare '_', and a run
      // of several blanks held in one item is also one '_'.
      case kx::TWordKind::Space: Out += '_'; continue;
      case kx::TWordKind::Break: Out += '|'; continue;
      case kx::TWordKind::Tab: Out += (W->TabFollowing() ? ">>" : ">") + std::to_string(W->TabPosition()); continue;
      default: break;
    }
    std::string Format;
    auto Mark = [&](const std::string& M) { Format += (Format.empty() ? "" : ",") + M; };
    if (W->Style & kx::fsBold) Mark("b");
    if (W->Style & kx::fsItalic) Mark("i");
    if (W->Style & kx::fsUnderline) Mark("u");
    if (W->Style & kx::fsStrikeOut) Mark("s");
    if (W->Style & kx::fsSubscript) Mark("sub");
    if (W->Style & kx::fsSuperscript) Mark("sup");
    // Size and colour are compared with the label's own font, so a tag that sets the value the
    // label already has leaves no mark in the result.
    if (W->FontSize != Label.Font().Size) Mark("@" + std::to_string(W->FontSize));
    if (W->FontColor != Label.Font().Color) Mark("#" + Hex(W->FontColor));
    if (W->BackColor != kx::clNone) Mark("bg#" + Hex(W->BackColor));
    if (W->Face != 0) Mark("{" + Label.FontFamily(W->Face) + "}");
    // Index 0 means no link, so the first link of a caption is L1, the same number that LinkTarget
    // takes.
    if (W->LinkIndex != 0) Mark("L" + std::to_string(W->LinkIndex));
    Out += (Format.empty() ? "" : Format + ":") + kx::WideToUtf8(W->Text());
  }
  return Out;
}

class TextFormats : public kxtest::LabelTest {
 protected:
  // Gives the one Label of the fixture a new format and caption and returns its items. The tables
  // call this in a loop on the same label, so a case also shows that nothing of the previous
  // caption stays behind, such as link numbers. Mnemonics are passed on with each call, so the
  // default false turns off what an earlier call turned on.
  std::string Read(TTextFormat Format, std::string_view Utf8, bool Mnemonics = false) {
    Label.SetTextFormat(Format, Mnemonics);
    Label.SetCaptionUTF8(Utf8);
    return Items(Label);
  }
};

struct TCase {
  const char* What;
  const char* Source;
  const char* Items;
};

TEST_F(TextFormats, HtmlElementsBecomeTheFormatsOfTheTagTable) {
  // Some expected values are derived. 16px and 12pt both give @12, as 16 * 72 / 96 = 12. A list
  // level moves the marker and the text by 40: 22 and 40 become 62 and 80. "| |" between
  // paragraphs is the blank line of their margin; with Designer's zero margins one break would
  // remain, and the second comes from the empty paragraph. A font weight of 500 is not yet bold,
  // 600 is.
  const TCase Cases[] = {
      {"styles", "<b>b</b> <strong>st</strong> <i>i</i> <em>em</em> <u>u</u> <s>s</s> <del>d</del> <strike>k</strike>",
       "b:b _ b:st _ i:i _ i:em _ u:u _ s:s _ s:d _ s:k"},
      {"nesting is a stack, not a switch", "<b><b>x</b>y</b>z", "b:x b:y z"},
      {"sizes step as Qt's from the text font",
       "<big>a</big><small>b</small><font size=1>c</font><font size=5>d</font><font size=+1>e</font><big><big>f</big>"
       "</big>",
       "@10:a @6:b @6:c @12:d @10:e @10:f"},
      {"sub and sup", "x<sub>1</sub><sup>2</sup>", "x sub:1 sup:2"},
      {"monospace and families", "<code>c</code> <tt>t</tt> <font face='Courier New'>f</font>",
       "{monospace}:c _ {monospace}:t _ {Courier New}:f"},
      {"colours",
       "<font color=red>r</font><font color='#0f0'>g</font><span style='color:#0000ff'>b</span>"
       "<span style='background-color:yellow'>y</span><span style='color:rgb(1,2,3)'>n</span>",
       "#ff0000:r #00ff00:g #0000ff:b bg#ffff00:y #010203:n"},
      {"inline style",
       "<span style=\"font-weight:600; font-style:italic; text-decoration:underline line-through\">x</span>"
       "<span style='font-size:12pt'>p</span><span style='font-size:16px'>q</span>"
       "<span style=\"font-family:'DejaVu Sans'\">f</span><span style='vertical-align:super'>v</span>",
       "b,i,u,s:x @12:p @12:q {DejaVu Sans}:f sup:v"},
      {"weights as Qt's bold", "<span style='font-weight:500'>m</span><span style='font-weight:700'>b</span>", "m b:b"},
      {"text-decoration:none ends underline", "<u>a<span style='text-decoration:none'>b</span></u>", "u:a b"},
      {"links have their targets", "<a href='http://a.org'>one</a> <a name='anchor'>no link</a> <a href=x>two</a>",
       "L1:one _ no _ link _ L2:two"},
      {"white space collapses, and goes at line ends", "  lead <b> sp </b>  trail  ", "lead _ b:sp _ trail"},
      {"br and blocks", "a<br>b<p>c</p><p>d</p><div>e</div><div>f</div>", "a | b | | c | | d | | e | f"},
      {"Designer's empty paragraph",
       "<p style='margin-top:0px; margin-bottom:0px;'>a</p><p style='-qt-paragraph-type:empty; margin-top:0px; "
       "margin-bottom:0px;'><br /></p><p style='margin-top:0px; margin-bottom:0px;'>b</p>",
       "a | | b"},
      {"lists as bulleted and numbered lines on a hanging indent",
       "<ul><li>a</li><li>b<ul><li>c</li></ul></li></ul><ol><li>x</li><li>y</li></ol>",
       ">22 \xE2\x80\xA2 >>40 a | >22 \xE2\x80\xA2 >>40 b | >62 \xE2\x80\xA2 >>80 c | | >22 1. >>40 x | >22 2. >>40 y"},
      {"list types", "<ol type=a><li>x</li></ol><ol type=I><li>y</li><li>z</li></ol><ul type=square><li>s</li></ul>",
       ">22 a. >>40 x | | >22 I. >>40 y | >22 II. >>40 z | | >22 \xE2\x96\xAA >>40 s"},
      {"headings", "<h1>t</h1>x", "b,@16:t | | x"},
      {"head, style and title show nothing",
       "<html><head><title>T</title><style type='text/css'>p { color: red }</style></head><body>b</body></html>", "b"},
      {"unknown elements show their content", "<blink>x</blink> <foo bar=1>y", "x _ y"},
      {"the body's style applies", "<body style=\" font-family:'Sans Serif'; font-size:9pt;\"><p>x</p></body>",
       "@9,{Sans Serif}:x"},
  };
  // The trace puts the name of the case into a failure message, and EXPECT_EQ lets the remaining
  // cases run after a mismatch.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(Read(kx::tfHtml, C.Source), C.Items) << C.Source;
  }
}

TEST_F(TextFormats, HtmlEntitiesAreQtsNamesAndNumbers) {
  // 65 is decimal, 42 and 43 are hexadecimal after an x of either case, which together give ABC.
  // The no-break space at the end must survive, although an ordinary space at a line end is
  // dropped.
  Read(kx::tfHtml, "&Auml;&auml; &amp;&lt;&gt;&quot;&apos; &AMP; &#65;&#x42;&#X43; &euro;&hellip;&rarr; &nbsp;");
  EXPECT_EQ(kx::WideToUtf8(kx::VisibleText(Label.Words())),
            "\xC3\x84\xC3\xA4 &<>\"' & ABC \xE2\x82\xAC\xE2\x80\xA6\xE2\x86\x92 \xC2\xA0");
  // What is no reference stands as written; references to no character
  // give the replacement character.
  Read(kx::tfHtml, "&unknown; &copy &#65 &; & &#0; &#xD800; &#1114112;");
  // "&copy" and "&#65" lack the semicolon and so stay text. Zero, the surrogate D800 and 1114112,
  // which is 0x110000 and one past the last code point, become U+FFFD, written here as the bytes
  // EF BF BD.
  EXPECT_EQ(kx::WideToUtf8(kx::VisibleText(Label.Words())),
            "&unknown; &copy &#65 &; & \xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD");
}

TEST_F(TextFormats, BrokenHtmlKeepsEveryWord) {
  // In the crossed case </b> also ends the <i> opened inside it, so c is plain and the later </i>
  // finds nothing to close. A closed comment vanishes without leaving a gap, which joins a and b
  // to "ab", while an unclosed one is shown as words.
  const TCase Cases[] = {
      {"unclosed", "<b>x", "b:x"},
      {"crossed: an end tag closes what opened inside it, as in Qt", "<b>a<i>b</b>c</i>d", "b:a b,i:b c d"},
      {"end tag of nothing", "a</b>b", "a b"},
      {"unterminated attribute: ends at the next '>'", "<a href=\"x>text</a> more", "L1:text _ more"},
      {"a '<' that starts no tag", "a < b <3 <", "a _ < _ b _ <3 _ <"},
      {"a tag that never ends", "a <b class='x", "a _ <b _ class='x"},
      {"comment", "a<!-- gone -->b <!-- never closed", "ab _ <!-- _ never _ closed"},
      {"bad colour and size", "<font color=bogus size=9x>x</font>", "x"},
      {"a style declaration without value", "<span style='color'>x</span>", "x"},
      {"doctype", "<!DOCTYPE html><p>x</p>", "x"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(Read(kx::tfHtml, C.Source), C.Items) << C.Source;
  }
}

TEST_F(TextFormats, PlainTextShowsWhatIsWritten) {
  // "\r\n" counts as one line break, and "\n\n" as two, which leaves an empty line.
  EXPECT_EQ(Read(kx::tfPlain, "a <b>&amp;  b\r\nc\n\nd"), "a _ <b>&amp; _ b | c | | d");
  // With mnemonics (a label with a buddy): "&x" underlines x, "&&" is '&'.
  EXPECT_EQ(Read(kx::tfPlain, "&File && &Save&", true), "u:F ile _ & _ u:S ave&");
  // Entities are decoded before mnemonics are looked for: "&amp;Bold" becomes "&Bold" and
  // underlines the B, and "&amp;&amp;" becomes "&&", which shows one '&'.
  EXPECT_EQ(Read(kx::tfHtml, "<b>&amp;Bold</b> &amp;&amp;", true), "b,u:B b:old _ &");
  // The markup has no mnemonics.
  Label.SetTextFormat(kx::tfMarkup, true);
  EXPECT_FALSE(Label.Mnemonics());
}

TEST_F(TextFormats, MarkdownReadsAsQtsMarkdown) {
  // "_u_" underlines and "*i*" is italic, so the two marks are not interchangeable here. A single
  // newline is a space, while two blanks before it make a line break.
  const TCase Cases[] = {
      {"spans", "**b** *i* ~~s~~ `c` _u_ ***bi***", "b:b _ i:i _ s:s _ {monospace}:c _ u:u _ b,i:bi"},
      {"links", "[text](http://x.org) and http://auto.org", "L1:text _ and _ L2:http://auto.org"},
      {"soft and hard breaks, paragraphs", "a\nb  \nc\n\nd", "a _ b | c | | d"},
      {"lists", "- a\n- b\n\n1. x\n2. y\n",
       ">22 \xE2\x80\xA2 >>40 a | >22 \xE2\x80\xA2 >>40 b | | >22 1. >>40 x | >22 2. >>40 y"},
      {"raw HTML goes through the HTML reader", "x <b>y</b> <font color=red>z</font>", "x _ b:y _ #ff0000:z"},
      {"entities", "&amp; &copy; &bogus;", "& _ \xC2\xA9 _ &bogus;"},
      {"headings", "# T\n\nx", "b,@16:T | | x"},
      {"code blocks keep their lines", "```\na  b\nc\n```\nd", "{monospace}:a _ {monospace}:b | {monospace}:c | | d"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    std::string Got = Read(kx::tfMarkdown, C.Source);
    EXPECT_EQ(Got, C.Items) << C.Source;
  }
  // Entities are decoded in the link's address too, not just in the visible text.
  Read(kx::tfMarkdown, "[text](http://x.org?a=1&amp;b=2)");
  EXPECT_EQ(Ascii(Label.LinkTarget(1)), "http://x.org?a=1&b=2");
}

TEST_F(TextFormats, MarkupStaysAsItWasAndHasNoTargets) {
  const std::string Markup = "<b>x</b> <a>link</a> <fc:clRed>r</fc> &amp;&nbsp;";
  const std::string AsMarkup = Read(kx::tfMarkup, Markup);
  // The blank after '&' belongs to the word: the markup turns &nbsp; into an ordinary space inside
  // a word, so no '_' appears for it.
  EXPECT_EQ(AsMarkup, "b:x _ L1:link _ #ff0000:r _ & ");
  EXPECT_EQ(Label.LinkTarget(1), u"");
  Read(kx::tfHtml, "<a href='https://example.org/'>x</a>");
  EXPECT_EQ(Ascii(Label.LinkTarget(1)), "https://example.org/");
  // The caption now has one link, so 2 lies past the last index and must still get an answer.
  EXPECT_EQ(Label.LinkTarget(2), u"");
  // Going back to the markup must give the same items as before the HTML caption.
  EXPECT_EQ(Read(kx::tfMarkup, Markup), AsMarkup);
}

TEST_F(TextFormats, ParagraphsKeepTheirAlignmentAndSuperscriptsStandHigh) {
  // The right and centre expectations below are computed from this width.
  FixedWidth(200);
  Label.SetTextFormat(kx::tfHtml);
  Label.SetCaption(u"left<p align=right>r<br>r2</p><p style='text-align:center'>cc</p>x<sup>2</sup>");
  // The layout is read after a paint, so the rectangles belong to the caption just set.
  SettleByPaint();
  const kx::TLayout& L = Label.Layout();
  std::vector<std::pair<std::string, kx::TRect>> Placed;
  for (const kx::TLineInfo& Line : L.Lines())
    for (const kx::TPlacedItem Item : Line.Items) Placed.emplace_back(kx::WideToUtf8(Item.Text()), Item.Rect());
  // Finds the first placed item with exactly this text, so the words in the caption have to differ
  // from one another. A missing word is reported and gives an empty rectangle, which lets the test
  // go on.
  auto Box = [&](const std::string& Text) {
    for (const auto& [T, R] : Placed)
      if (T == Text) return R;
    ADD_FAILURE() << Text << " is not laid out";
    return kx::TRect{};
  };
  EXPECT_EQ(Box("left").Left, 0);
  EXPECT_EQ(Box("r").Right, 200);
  EXPECT_EQ(Box("r2").Right, 200) << "every line of the paragraph";
  // Half of the free width, rounded down: a word 15 wide would start at 185 / 2 = 92.
  EXPECT_EQ(Box("cc").Left, (200 - (Box("cc").Right - Box("cc").Left)) / 2);
  // Text after the centred paragraph returns to the left edge, so alignment ends with its
  // paragraph.
  EXPECT_EQ(Box("x").Left, 0);
  // The superscript, smaller, stands at the top of its line.
  EXPECT_LT(Box("2").Bottom - Box("2").Top, Box("x").Bottom - Box("x").Top);
  EXPECT_EQ(Box("2").Top, Box("x").Top);
  EXPECT_LT(Box("2").Bottom, Box("x").Bottom);
}

struct TFinding {
  const char* Source;
  kx::TTextFormat Format;
  const char* Expected;  // "code@line:column" per finding
};

TEST(TextFormatChecks, ReportWhatCannotBeReadAsWritten) {
  // Lines and columns count from 1 and point at the offending part, not always at its tag. In
  // "<b><i>x</b>" the </b> starts at column 8; in "<font color=bogus>" the value starts at column
  // 13. The crossed case gives one finding, with no second one for the <i> left open.
  const TFinding Cases[] = {
      {"<b>x", kx::tfHtml, "unclosed@1:1"},
      {"<b><i>x</b>", kx::tfHtml, "crossed-close@1:8"},
      {"x</i>", kx::tfHtml, "unmatched-close@1:2"},
      {"<blink>x</blink>", kx::tfHtml, "unknown-element@1:1"},
      {"<a href=\"x>t</a>", kx::tfHtml, "unterminated-value@1:9"},
      {"<font color=bogus>x</font>", kx::tfHtml, "invalid-value@1:13"},
      {"<font size=9x>x</font>", kx::tfHtml, "invalid-value@1:12"},
      {"a\n&bogus; <b", kx::tfHtml, "unknown-entity@2:1 incomplete-tag@2:9"},
      {"<img src=x.png><span style='zoom:2'>x</span>", kx::tfHtml, "not-shown@1:1 not-shown@1:29"},
      {"<p align=justify>x</p>", kx::tfHtml, "not-shown@1:10"},
      {"![alt](x.png) <blink>", kx::tfMarkdown, "not-shown@1:8 unknown-element@1:15"},
      {"<b>x", kx::tfPlain, ""},
      {"<html><head/><body><p><span style=\" font-weight:600;\">x</span></p></body></html>", kx::tfHtml, ""},
  };
  for (const TFinding& C : Cases) {
    std::string Got;
    // Findings are joined in the order CheckText returns them, so the order is tested as well.
    for (const kx::TMarkupDiagnostic& D : kx::CheckText(U16(C.Source), C.Format))
      Got += (Got.empty() ? "" : " ") + std::string(kx::DiagnosticCodeName(D.Code)) + "@" + std::to_string(D.Line) +
             ":" + std::to_string(D.Column);
    EXPECT_EQ(Got, C.Expected) << C.Source;
  }
  // The markup's own check, as before.
  EXPECT_EQ(kx::CheckText(u"<b>x", kx::tfMarkup).size(), kx::CheckMarkup(u"<b>x").size());
}

TEST(TextFormatTokens, TheReadersGiveTheTagTablesTokens) {
  kx::TTextReading Reading;
  Reading.Format = kx::tfHtml;
  std::string Got;
  // A token's text is put in brackets, which for tkLink is the target. The expected order is not
  // that of the source: tkBold comes before tkLink although <a> encloses <b>, and the closing tags
  // at the end give no tokens.
  for (const kx::TToken& T : kx::ReadTextTokens(u"<p align=center><a href='u'><b>x</b></a></p>", Reading))
    Got += std::string(kx::TokenKindName(T.Kind)) + (T.Text.empty() ? "" : "(" + Ascii(T.Text) + ")") + " ";
  EXPECT_EQ(Got, "tkAlign tkBold tkLink(u) tkText(x) ");
}

}  // namespace
