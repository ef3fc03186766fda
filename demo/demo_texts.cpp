// SPDX-License-Identifier: MIT
#include "demo_texts.h"

#include <string_view>

#include "kxlabel/markup.h"

namespace kxdemo {
namespace {

// The sample's lines 1 to 4 and the start of line 5.
constexpr std::u16string_view kMemoPiece1 =
    u"<b><u><fs:10>KxLabel test</u></fs></b><br>\r\n"
    u"This label supports <b>Unicode</b> and <b>UTF8</b>.<br>\r\n"
    u"  Links are also supported.   Please click either <a>here (1)</a> or <a>here (2)</a> or <a>here (3)</a>.<br>\r\n"
    u"Use <bc:clyellow>bullets <bc:clorange>and</bc> tabs</bc> to build lists.<br>\r\n"
    u"<t:15>&bull;<tf:30>12345   <fc:clRed>";
// "krasnyj", the Russian word for red, as UTF-8.
constexpr std::string_view kMemoPiece2 = "\xD0\xBA\xD1\x80\xD0\xB0\xD1\x81\xD0\xBD\xD1\x8B\xD0\xB9";
// Ends the red font colour that piece 1 leaves open, so the Russian word between them is the
// coloured text. The pieces are not complete markup on their own and depend on the order in
// MemoText.
constexpr std::u16string_view kMemoPiece3 = u"</fc><br>\r\n";
// Two digit spaces and three digits take the width of the five digits 12345 in the line above, so
// the units line up. The colour is hexadecimal in the order BBGGRR: $8000 has 0x80 in the green
// byte.
constexpr std::u16string_view kMemoPiece4 = u"<t:15>&bull;<tf:30><dsp><dsp>123   <fc:$8000>Gr\u00FCn</fc><br>\r\n";
// Four digit spaces and one digit again make five places. The brown font colour stays open for
// piece 6 and is ended by piece 7.
constexpr std::u16string_view kMemoPiece5 = u"<t:15>&bull;<tf:30><dsp><dsp><dsp><dsp>1   <fc:clBrown>";
// "kafe", the Greek word for brown, as UTF-8.
constexpr std::string_view kMemoPiece6 = "\xCE\xBA\xCE\xB1\xCF\x86\xCE\xAD";
constexpr std::u16string_view kMemoPiece7 = kMemoPiece3;
// Three sizes nested as a stack: 4, then 6, then 7. The first end tag returns to 6 for the word
// nested, the second to 4 for the words Small again, and the third to the label's own size.
constexpr std::u16string_view kMemoPiece8 =
    u"<fs:4>Font sizes <fs:6>can be changed. <fs:7>Font sizes and colors can be</fs> nested.</fs> Small again</fs>";

// The lengths are in UTF-16 code units. They stop the build when an edit changes the length of a
// piece; an intended change has to update the number here and the total reserved in MemoText.
static_assert(kMemoPiece1.size() == 326);
// 6 + 6 + 7 for the tab, the bullet and the hanging tab, 10 for two digit spaces, 3 + 3 for the
// number and the blanks, 10 + 4 + 5 for the coloured word with its tags, 4 + 2 for the line end:
// 60.
static_assert(kMemoPiece4.size() == 60);
static_assert(kMemoPiece5.size() == 55);
static_assert(kMemoPiece8.size() == 108);

// One literal (adjacent pieces join into one). Rows of the tag table put
// their description at pixel 100; the entity table has its columns at 100
// and 120; the notes hang their bullets at 10 and their text at 25.
constexpr std::u16string_view kHelpText =
    u"This is the test tool of KxLabel, a label control for text written in a small markup language. "
    u"The label supports some HTML-like tags and entities to format the displayed text. "
    u"This description is displayed by one KxLabel inside a scroll box.<br>"
    u"<br>"
    u"<b>Supported tags</b><br>"
    u"&lt;a&gt;&lt;/a&gt;<t:100><a>Link</a> marks a link; links are numbered from 1 in their order.<br>"
    u"<t:100>A link is drawn in LinkFontNormal while the mouse is not over it and in LinkFontHover while it is.<br>"
    u"<t:100>The two buttons above change both fonts of the test label; this description keeps its defaults.<br>"
    u"<t:100>A click on a link calls OnLinkClicked with its number and text; a text may hold several links.<br>"
    u"&lt;b&gt;&lt;/b&gt;<t:100><b>Bold</b> &ndash; switches bold text on and off.<br>"
    u"&lt;u&gt;&lt;/u&gt;<t:100><u>Underline</u> &ndash; switches underlined text on and off.<br>"
    u"&lt;i&gt;&lt;/i&gt;<t:100><i>Italic</i> &ndash; switches italic text on and off.<br>"
    u"&lt;s&gt;&lt;/s&gt;<t:100><s>Strikeout</s> &ndash; switches struck-out text on and off.<br>"
    u"&lt;fs:(size)&gt;&lt;/fs&gt;<t:100><fs:10>Font size</fs> &ndash; sets the font size in points; sizes nest, and "
    u"&lt;/fs&gt; returns "
    u"to the size before.<br>"
    u"<t:100>The size is a decimal number of 1 to 3 digits (0 to 999), for example &lt;fs:14&gt;.<br>"
    u"&lt;fc:(color)&gt;&lt;/fc&gt;<t:100><fc:clRed>Font color</fc> &ndash; sets the font color; colors nest like "
    u"sizes. "
    u"&lt;c:(color)&gt; is the same tag.<br>"
    u"<t:100>A color is a decimal value of 1 to 8 digits, a hexadecimal value of $ and 1 to 6 digits (BBGGRR),<br>"
    u"<t:100>or one of 26 color names; the names are listed in the markup reference of the README.<br>"
    u"<t:100>Examples: &lt;fc:clNavy&gt; is navy, &lt;fc:$8000&gt; is green and &lt;fc:0&gt; is black.<br>"
    u"&lt;bc:(color)&gt;&lt;/bc&gt;<t:100><bc:clskyblue>Back color</bc> &ndash; sets the color behind the text; colors "
    u"as for &lt;fc&gt;.<br>"
    u"<t:100>Example: &lt;bc:clYellow&gt;marked&lt;/bc&gt; gives <bc:clYellow>marked</bc>.<br>"
    u"&lt;br&gt;<t:100>Line break. With AutoSizeWidth (and no MaxWidth) the label grows with its longest line and only "
    u"this tag breaks it.<br>"
    u"&lt;t&gt;<t:100>Tab to the next tab position; tab positions are every 50 pixels from the left.<br>"
    u"&lt;t:(pos)&gt;<t:100>Tab to the given pixel position, for example &lt;t:200&gt;: 1 to 4 decimal digits, or $ "
    u"and 1 to 4 "
    u"hex digits.<br>"
    u"&lt;tf:(pos)&gt;<tf:100>Tab to the given position like &lt;t:(pos)&gt;, and lines made by wrapping start at that "
    u"position "
    u"too, up to the next &lt;br&gt;. This row is written with it.<br>"
    u"&lt;dsp&gt;<t:100>Digit space: white space as wide as the digit 0, to line up the numbers of lists and "
    u"tables.<br>"
    u"<br>"
    u"<b>Supported entities</b><br>"
    u"&amp;amp;<t:100>&<t:120>Ampersand<br>"
    u"&amp;bull;<t:100>&bull;<t:120>Bullet<br>"
    u"&amp;cent;<t:100>&cent;<t:120>Cent sign<br>"
    u"&amp;copy;<t:100>&copy;<t:120>Copyright sign<br>"
    u"&amp;euro;<t:100>&euro;<t:120>Euro sign<br>"
    u"&amp;gt;<t:100>&gt;<t:120>Greater than<br>"
    u"&amp;lt;<t:100>&lt;<t:120>Less than<br>"
    u"&amp;nbsp;<t:100>&nbsp;<t:120>Non breaking space<br>"
    u"&amp;ndash;<t:100>&ndash;<t:120>Dash<br>"
    u"&amp;reg;<t:100>&reg;<t:120>Registered sign<br>"
    u"&amp;trade;<t:100>&trade;<t:120>Trademark sign<br>"
    u"More entities can be added to the label's entity table when a text needs them.<br>"
    u"<br>"
    u"<b>Note</b><br>"
    u"The markup label still has some weaknesses that are worth knowing:<br>"
    u"<t:10>&bull;<tf:25>A link whose font changes its size when the mouse is over it may be wrapped wrongly, and the "
    u"label's change of size can make other controls flicker. Give LinkFontNormal and LinkFontHover the same size.<br>"
    u"<t:10>&bull;<tf:25>The background color of &lt;bc&gt; does not cover tabs, nor the full width of digit "
    u"spaces.<br>"
    u"You are welcome to fix these weaknesses.";

}  // namespace

std::u16string MemoText() {
  std::u16string Text;
  // 326 + 7 + 11 + 60 + 55 + 4 + 11 + 108 = 582, the full length, so the appends need no further
  // allocation. The UTF-8 pieces count with their letters, 7 and 4, not with their 14 and 8 bytes.
  Text.reserve(582);
  Text += kMemoPiece1;
  // The other pieces are UTF-16 already; the decoded word lands between the start and the end of
  // the red colour.
  Text += kx::Utf8ToWide(kMemoPiece2);
  Text += kMemoPiece3;
  Text += kMemoPiece4;
  Text += kMemoPiece5;
  Text += kx::Utf8ToWide(kMemoPiece6);
  Text += kMemoPiece7;
  Text += kMemoPiece8;
  return Text;
}

// A view of a literal, which lives as long as the program, so callers can keep it without copying.
std::u16string_view HelpText() { return kHelpText; }

}  // namespace kxdemo
