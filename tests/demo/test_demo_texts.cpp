// SPDX-License-Identifier: MIT
// The built-in texts and the background picture.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <string>

#include "background_picture.h"
#include "demo_test_util.h"
#include "demo_texts.h"

namespace kxdemotest {
namespace {

// Counts matches that do not overlap, and the tests use it to pin the structure of the built-in
// texts without repeating them whole; the background picture is checked by its colours instead.
// The search resumes behind each match, so "aa" is found twice in "aaaa". What must not be empty:
// the position would then never advance and the loop would not end.
std::size_t Count(std::u16string_view Text, std::u16string_view What) {
  std::size_t N = 0;
  for (std::size_t P = Text.find(What); P != std::u16string_view::npos; P = Text.find(What, P + What.size())) ++N;
  return N;
}

TEST(DemoTexts, MemoTextIsEightLinesWithTheDecodedWords) {
  const std::u16string Text = kxdemo::MemoText();
  EXPECT_EQ(Text.size(), 582u);
  EXPECT_EQ(Count(Text, u"\r\n"), 7u);
  // The same count as for CR LF means that no LF stands alone. As the text does not end in a line
  // end, seven of them make eight lines.
  EXPECT_EQ(Count(Text, u"\n"), 7u);
  EXPECT_NE(Text.substr(Text.size() - 2), u"\r\n");
  EXPECT_EQ(Count(Text, u"\u043A\u0440\u0430\u0441\u043D\u044B\u0439"), 1u);
  EXPECT_EQ(Count(Text, u"\u03BA\u03B1\u03C6\u03AD"), 1u);
  EXPECT_EQ(Count(Text, u"<a>"), 3u);
}

TEST(DemoTexts, HelpTextHasItsFixedStructure) {
  const std::u16string_view Text = kxdemo::HelpText();
  EXPECT_GT(Text.size(), 3600u);
  EXPECT_LT(Text.size(), 3800u);
  // Printable ASCII only: this rules out raw line ends, so lines break at <br>, and symbols such
  // as the bullet must be written as entities.
  EXPECT_TRUE(std::all_of(Text.begin(), Text.end(), [](char16_t C) { return C >= 0x20 && C < 0x7F; }));
  EXPECT_EQ(Count(Text, u"  "), 0u);
  EXPECT_EQ(Count(Text, u"<br>"), 43u);
  EXPECT_EQ(Count(Text, u"<a>"), 1u);
  EXPECT_EQ(Count(Text, u"<b>Supported tags</b><br>"), 1u);
  EXPECT_EQ(Count(Text, u"<br><b>Supported entities</b><br>"), 1u);
  EXPECT_EQ(Count(Text, u"<b>Note</b><br>"), 1u);
  EXPECT_EQ(Count(Text, u"<t:10>&bull;<tf:25>"), 2u);
  EXPECT_EQ(Count(Text, u"<tf:100>"), 1u);
  EXPECT_EQ(Count(Text, u"<t:120>"), 11u);

  // Thirteen tag rows: each starts a line with the tag shown literally.
  const std::u16string_view TagRows[] = {
      u"<br>&lt;a&gt;&lt;/a&gt;<t:100><a>Link</a>",
      u"<br>&lt;b&gt;&lt;/b&gt;<t:100><b>Bold</b>",
      u"<br>&lt;u&gt;&lt;/u&gt;<t:100><u>Underline</u>",
      u"<br>&lt;i&gt;&lt;/i&gt;<t:100><i>Italic</i>",
      u"<br>&lt;s&gt;&lt;/s&gt;<t:100><s>Strikeout</s>",
      u"<br>&lt;fs:(size)&gt;&lt;/fs&gt;<t:100><fs:10>Font size</fs>",
      u"<br>&lt;fc:(color)&gt;&lt;/fc&gt;<t:100><fc:clRed>Font color</fc>",
      u"<br>&lt;bc:(color)&gt;&lt;/bc&gt;<t:100><bc:clskyblue>Back color</bc>",
      u"<br>&lt;br&gt;<t:100>",
      u"<br>&lt;t&gt;<t:100>",
      u"<br>&lt;t:(pos)&gt;<t:100>",
      u"<br>&lt;tf:(pos)&gt;<tf:100>",
      u"<br>&lt;dsp&gt;<t:100>",
  };
  // Copying the row char by char into a std::string loses nothing, as the rows are ASCII.
  for (const std::u16string_view Row : TagRows) EXPECT_EQ(Count(Text, Row), 1u) << std::string(Row.begin(), Row.end());
  // Continuation lines: three for a, one for fs, three for fc, one for bc.
  EXPECT_EQ(Count(Text, u"<br><t:100>"), 8u);

  const std::u16string_view EntityRows[] = {
      u"<br>&amp;amp;<t:100>&<t:120>Ampersand<br>",
      u"<br>&amp;bull;<t:100>&bull;<t:120>Bullet<br>",
      u"<br>&amp;cent;<t:100>&cent;<t:120>Cent sign<br>",
      u"<br>&amp;copy;<t:100>&copy;<t:120>Copyright sign<br>",
      u"<br>&amp;euro;<t:100>&euro;<t:120>Euro sign<br>",
      u"<br>&amp;gt;<t:100>&gt;<t:120>Greater than<br>",
      u"<br>&amp;lt;<t:100>&lt;<t:120>Less than<br>",
      u"<br>&amp;nbsp;<t:100>&nbsp;<t:120>Non breaking space<br>",
      u"<br>&amp;ndash;<t:100>&ndash;<t:120>Dash<br>",
      u"<br>&amp;reg;<t:100>&reg;<t:120>Registered sign<br>",
      u"<br>&amp;trade;<t:100>&trade;<t:120>Trademark sign<br>",
  };
  std::size_t Last = 0;
  for (const std::u16string_view Row : EntityRows) {
    // Each search starts at the beginning of the text, so one <br> may end a row and also start
    // the next.
    const std::size_t At = Text.find(Row);
    EXPECT_NE(At, std::u16string_view::npos) << std::string(Row.begin(), Row.end());
    EXPECT_GT(At, Last);  // in this order
    // After a missing row Last is npos, so the order check of the following row fails as well.
    Last = At;
  }
}

TEST(DemoPicture, PaleManyColouredAndTheSameEveryTime) {
  // Two separate calls, compared below pixel by pixel, show that the picture does not vary between
  // calls.
  const QImage A = kxdemo::MakeBackgroundPicture();
  const QImage B = kxdemo::MakeBackgroundPicture();
  EXPECT_EQ(A.size(), QSize(700, 100));
  EXPECT_EQ(A.depth(), 24);
  EXPECT_EQ(A, B);

  QSet<QRgb> Colours;
  QSet<int> Hues;
  int Darkest = 255;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X) {
      const QColor C = A.pixelColor(X, Y);
      Colours.insert(C.rgb());
      // A hue of 95 falls in sector 3. Greys have the hue -1, which the division turns into 0, so
      // they count with the first sector.
      Hues.insert(C.hsvHue() / 30);
      // The lowest single channel of the whole picture, so the bound of 160 below holds for red,
      // green and blue of every pixel.
      Darkest = std::min({Darkest, C.red(), C.green(), C.blue()});
    }
  EXPECT_GT(Colours.size(), 2000);
  EXPECT_GE(Hues.size(), 10);  // most of the twelve 30-degree hue sectors
  EXPECT_GE(Darkest, 160);
}

}  // namespace
}  // namespace kxdemotest
