// SPDX-License-Identifier: MIT
// International text with fixed metrics (8 points: 6 px a UTF-16 code unit,
// 13 px a line): line breaks inside scripts written without spaces, and
// right-to-left paragraphs shown in visual order. Every expected box was
// worked out by hand from those metrics.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/markup.h"
#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::LabelTest;
using kxtest::Pieces;

std::string Utf8(std::u16string_view S) { return WideToUtf8(S); }

// "text[left,right]" for every item, lines separated by " / ".
std::string Boxes(const TKxLabel& Label) {
  std::string Out;
  for (const auto& Line : Label.Lines()) {
    if (!Out.empty()) Out += " / ";
    bool First = true;
    for (const TPlacedItem W : Line.Items) {
      if (!First) Out += ' ';
      First = false;
      Out += W.Kind() == TWordKind::Tab ? std::string("<t>") : Utf8(W.Text());
      Out += '[' + std::to_string(W.Rect().Left) + ',' + std::to_string(W.Rect().Right) + ']';
    }
  }
  return Out;
}

// "r" or "l" per line: the direction of its paragraph.
std::string Directions(const TKxLabel& Label) {
  std::string Out;
  for (const auto& Line : Label.Lines()) Out += Line.RightToLeft ? 'r' : 'l';
  return Out;
}

// The word items as the builder made them: text, "^" when a line may
// break before it, and its level when not 0.
std::string ItemList(const TKxLabel& Label) {
  std::string Out;
  for (const auto& W : Label.Words()) {
    if (!Out.empty()) Out += ' ';
    if (W->BreakBefore) Out += '^';
    Out += W->Kind() == TWordKind::Space ? std::string("_") : Utf8(W->Text());
    if (W->BidiLevel != 0) Out += ':' + std::to_string(W->BidiLevel);
  }
  return Out;
}

class InternationalTest : public LabelTest {
 protected:
  void Show(const char16_t* Caption, std::int32_t FixedWidthPx = 0, TTextDirection Direction = tdAuto) {
    if (FixedWidthPx > 0) FixedWidth(FixedWidthPx);
    Label.SetTextDirection(Direction);
    Label.SetCaption(Caption);
    SettleByPaint();
    Canvas.Clear();
    Label.Paint(Canvas);  // gives the link rectangles their boxes
  }
};

// --- Scripts written without spaces --------------------------------------------

constexpr const char16_t* kChinese = u"我们的产品（测试版）支持中文。用户可以在“这里”输入文字，标签会自动换行！";
// Closing punctuation never starts a line, opening punctuation never ends one.
constexpr std::u16string_view kNoLineStart = u"。，、）」』！？”";
constexpr std::u16string_view kNoLineEnd = u"（「『“";

TEST_F(InternationalTest, ChineseParagraphWrapsWithinEveryWidth) {
  for (const std::int32_t Width : {30, 48, 60, 100, 150, 199}) {
    SCOPED_TRACE("width " + std::to_string(Width));
    Show(kChinese, Width);
    std::u16string Joined;
    const auto& Lines = Label.Lines();
    ASSERT_GT(Lines.size(), 1u);
    for (std::size_t I = 0; I < Lines.size(); ++I) {
      const TLineInfo& Line = Lines[I];
      ASSERT_FALSE(Line.Items.empty());
      EXPECT_LE(Line.Width, Width);
      const std::u16string_view First = Line.Items.front().Text();
      const std::u16string_view Last = Line.Items.back().Text();
      EXPECT_EQ(kNoLineStart.find(First.front()), std::u16string_view::npos) << Utf8(First);
      EXPECT_EQ(kNoLineEnd.find(Last.back()), std::u16string_view::npos) << Utf8(Last);
      // Filled greedily: the next line's first piece did not fit here.
      if (I + 1 < Lines.size()) {
        EXPECT_GT(Line.Width + Lines[I + 1].Items.front().Rect().Right - Lines[I + 1].Items.front().Rect().Left, Width);
      }
      for (const TPlacedItem W : Line.Items) Joined += W.Text();
    }
    EXPECT_EQ(Utf8(Joined), Utf8(kChinese));  // nothing lost, nothing doubled
  }
}

TEST_F(InternationalTest, ChineseParagraphAtSixtyPixels) {
  Show(kChinese, 60);
  EXPECT_EQ(Pieces(Label),
            "我|们|的|产|品|（测|试|版） / 支|持|中|文。|用|户|可|以 / 在“这|里”输|入|文|字， / "
            "标|签|会|自|动|换|行！");
}

TEST_F(InternationalTest, BreakTablesForScriptsWithoutSpaces) {
  struct TCase {
    const char* Name;
    const char16_t* Caption;
    std::int32_t Width;
    const char* Expected;
  };
  const TCase Cases[] = {
      // Small kana and closing brackets stay with the text before them.
      {"JapaneseKanaAndBrackets", u"「ちょっと待って」と彼女は言った。", 48,
       "「ちょっ|と|待っ / て」|と|彼|女|は|言っ / た。"},
      // Dictionary words: ภาษา ไทย เป็น ภาษา ที่ สวยงาม.
      {"ThaiDictionaryWords", u"ภาษาไทยเป็นภาษาที่สวยงาม", 70, "ภาษา|ไทย|เป็น / ภาษา|ที่ / สวยงาม"},
      // ខ្ញុំ ចូលចិត្ត អាន សៀវភៅ, ພາສາ ລາວ ງາມ ຫຼາຍ, မြန်မာဘာသာ စကား.
      {"KhmerDictionaryWords", u"ខ្ញុំចូលចិត្តអានសៀវភៅ", 60, "ខ្ញុំ / ចូលចិត្ត / អាន|សៀវភៅ"},
      {"LaoDictionaryWords", u"ພາສາລາວງາມຫຼາຍ", 48, "ພາສາ|ລາວ / ງາມ|ຫຼາຍ"},
      {"MyanmarDictionaryWords", u"မြန်မာဘာသာစကား", 60, "မြန်မာဘာသာ / စကား"},
      // A Latin name inside Chinese breaks before and after, not inside.
      {"LatinNameInChinese", u"使用Qt库开发", 18, "使|用 / Qt|库 / 开|发"},
      // Pieces in different formats: the tags do not stop the rules.
      {"TagsInsideARun", u"中文<b>。</b>好", 12, "中 / 文|。 / 好"},
      // A decoded &nbsp; glues its neighbours.
      {"NoBreakSpaceGlues", u"中文&nbsp;中文", 18, "中 / 文 中 / 文"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Show(C.Caption, C.Width);
    EXPECT_EQ(Pieces(Label), C.Expected);
  }
}

TEST_F(InternationalTest, ScriptsWrittenWithSpacesKeepTheirWords) {
  // Hyphens, emoji, Korean, Greek, Cyrillic: one item per word, as always.
  Show(u"well-known state-of-the-art Hi😀there 한국어 αβγ-δ при-вет", 30);
  EXPECT_EQ(ItemList(Label), "well-known _ state-of-the-art _ Hi😀there _ 한국어 _ αβγ-δ _ при-вет");
  EXPECT_EQ(Pieces(Label), "well-known / state-of-the-art / Hi😀there / 한국어 / αβγ-δ / при-вет");
}

TEST_F(InternationalTest, PiecesBetweenOpportunitiesKeepTheFormat) {
  Show(u"<a><b>日本</b></a>語");
  EXPECT_EQ(ItemList(Label), "日 ^本 ^語");
  const auto& W = Label.Words();
  ASSERT_EQ(W.size(), 3u);
  EXPECT_EQ(W[1]->Style, fsBold);
  EXPECT_EQ(W[1]->LinkIndex, 1);
  EXPECT_EQ(W[2]->Style, 0);
  EXPECT_EQ(W[2]->LinkIndex, 0);
  EXPECT_EQ(Label.LinkRects().size(), 2u);  // one a link item
  EXPECT_EQ(Utf8(Label.GetLinkText(1)), "日本");
}

// --- Right-to-left paragraphs --------------------------------------------------------

TEST_F(InternationalTest, ArabicSentenceReadsFromTheRightWithItsNumberInOrder) {
  // قرأ أحمد 25 صفحة من كتاب Qt اليوم. : "he read 25 pages of a Qt book today".
  Show(u"قرأ أحمد 25 صفحة من كتاب Qt اليوم.");
  EXPECT_EQ(Label.Width(), 204);
  EXPECT_EQ(Directions(Label), "r");
  EXPECT_EQ(Boxes(Label),
            "اليوم.[0,36]  [36,42] Qt[42,54]  [54,60] كتاب[60,84]  [84,90] من[90,102]  [102,108] "
            "صفحة[108,132]  [132,138] 25[138,150]  [150,156] أحمد[156,180]  [180,186] قرأ[186,204]");
  EXPECT_EQ(ItemList(Label), "قرأ:1 _:1 أحمد:1 _:1 25:2 _:1 صفحة:1 _:1 من:1 _:1 كتاب:1 _:1 Qt:2 _:1 اليوم.:1");

  // Wrapped at 100 pixels, every line starts at the right edge.
  Show(u"قرأ أحمد 25 صفحة من كتاب Qt اليوم.", 100);
  EXPECT_EQ(Boxes(Label),
            "صفحة[4,28]  [28,34] 25[34,46]  [46,52] أحمد[52,76]  [76,82] قرأ[82,100] / "
            "Qt[40,52]  [52,58] كتاب[58,82]  [82,88] من[88,100] / اليوم.[64,100]");
}

TEST_F(InternationalTest, MixedDirectionWordIsCutButWrapsAsOne) {
  // In a right-to-left paragraph the full stop after a Latin name runs
  // right to left: the word is cut there, and the pieces stay together.
  Show(u"שלום Qt.", 0, tdAuto);
  EXPECT_EQ(ItemList(Label), "שלום:1 _:1 Qt:2 .:1");
  EXPECT_EQ(Boxes(Label), ".[0,6] Qt[6,18]  [18,24] שלום[24,48]");
  Show(u"שלום Qt.", 44);  // the full stop overflows and takes Qt along
  EXPECT_EQ(Pieces(Label), "שלום / .|Qt");
}

TEST_F(InternationalTest, HebrewLinkAndTabFollowTheirWords) {
  std::vector<std::string> Clicks;
  Label.OnLinkClicked = [&Clicks](TKxLabel&, std::int32_t N, std::u16string Text) {
    Clicks.push_back(std::to_string(N) + ":" + Utf8(Text));
  };
  // Logically: שלום[0,24] _[24,30] עולם[30,54] _[54,60] יפה[60,78] tab to 100
  // טקסט[100,124]; mirrored in a 200-pixel label.
  Show(u"שלום <a>עולם יפה</a><t:100>טקסט", 200);
  EXPECT_EQ(Boxes(Label), "טקסט[76,100] <t>[100,122] יפה[122,140]  [140,146] עולם[146,170]  [170,176] שלום[176,200]");
  // The link rectangles are the boxes the words are drawn in.
  std::vector<std::string> Rects;
  for (const auto& R : Label.LinkRects()) Rects.push_back(kxtest::RectText(R->Rect));
  EXPECT_EQ(Rects, (std::vector<std::string>{"(122,0,140,13)", "(140,0,146,13)", "(146,0,170,13)"}));

  Label.MouseMove(0, 160, 5);  // over עולם
  EXPECT_TRUE(Label.IsLinkHovered(1));
  EXPECT_EQ(Label.Cursor(), crHandPoint);
  Label.MouseMove(0, 30, 5);  // over טקסט, no link
  EXPECT_FALSE(Label.IsLinkHovered(1));
  Label.MouseDown(mbLeft, ssLeft, 130, 5);
  Label.MouseUp(mbLeft, 0, 130, 5);
  EXPECT_EQ(Clicks, (std::vector<std::string>{"1:עולם יפה"}));
  // The keyboard focus outlines the link where it is drawn, joined.
  EXPECT_EQ(Label.LinkBoxes(1).size(), 1u);
  EXPECT_EQ(kxtest::RectText(Label.LinkBoxes(1).front()), "(122,0,170,13)");
}

TEST_F(InternationalTest, HangingIndentCountsFromTheRightEdge) {
  // Every wrapped line of the paragraph ends 30 pixels from the right edge;
  // after the break the next (left-to-right) paragraph starts at 0 again.
  Show(u"<tf:30>אבגד הוזח טיכל<br>abcd efgh", 60);
  EXPECT_EQ(Directions(Label), "rrrl");
  EXPECT_EQ(Boxes(Label), "אבגד[6,30] <t>[30,60] / הוזח[6,30] / טיכל[6,30] / abcd[0,24]  [24,30] efgh[30,54]");
}

TEST_F(InternationalTest, AlignmentMeansStartAndEndInARightToLeftParagraph) {
  struct TCase {
    TAlignment Align;
    const char* Expected;
  };
  // Each line 30 pixels wide in a 100-pixel label.
  const TCase Cases[] = {
      {taLeftJustify, "אבג[82,100] / abc[0,18]"},
      {taRightJustify, "אבג[0,18] / abc[82,100]"},
      {taCenter, "אבג[41,59] / abc[41,59]"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Align));
    Label.SetTextAlignment(C.Align);
    Show(u"אבג<br>abc", 100);
    EXPECT_EQ(Boxes(Label), C.Expected);
  }
}

TEST_F(InternationalTest, ForcedDirections) {
  struct TCase {
    const char* Name;
    const char16_t* Caption;
    TTextDirection Direction;
    const char* Expected;
  };
  const TCase Cases[] = {
      // Forced left to right: the paragraph starts at the left with its
      // first (Arabic) word; automatic, it starts at the right.
      {"ArabicForcedLeftToRight", u"قرأ Qt", tdLeftToRight, "قرأ[0,18]  [18,24] Qt[24,36]"},
      {"ArabicAutomatic", u"قرأ Qt", tdAuto, "Qt[64,76]  [76,82] قرأ[82,100]"},
      // An Arabic run inside a left-to-right paragraph still reads from its
      // right.
      {"ArabicRunInLatin", u"Hi قرأ أحمد", tdLeftToRight, "Hi[0,12]  [12,18] أحمد[18,42]  [42,48] قرأ[48,66]"},
      // Forced right to left: a Latin sentence keeps its word order but
      // starts at the right, its full stop at its end (the left).
      {"LatinForcedRightToLeft", u"Hello world.", tdRightToLeft, ".[28,34] Hello[34,64]  [64,70] world[70,100]"},
      // No strong letter: left to right.
      {"NeutralAutoIsLeftToRight", u"12 + 34", tdAuto, "12[0,12]  [12,18] +[18,24]  [24,30] 34[30,42]"},
      // The first strong letter decides, not the majority.
      {"LatinLetterFirst", u"123 Hi שלום עולם", tdAuto,
       "123[0,18]  [18,24] Hi[24,36]  [36,42] עולם[42,66]  [66,72] שלום[72,96]"},
      {"HebrewLetterFirst", u"12 שלום Hi", tdAuto, "Hi[40,52]  [52,58] שלום[58,82]  [82,88] 12[88,100]"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Show(C.Caption, 100, C.Direction);
    EXPECT_EQ(Boxes(Label), C.Expected);
  }
}

TEST_F(InternationalTest, ParagraphsBetweenBreaksHaveTheirOwnDirection) {
  Show(u"English first<br>עברית כאן<br><br>12<br>more English", 100);
  EXPECT_EQ(Directions(Label), "lrlll");
  EXPECT_EQ(Boxes(Label),
            "English[0,42]  [42,48] first[48,78] / כאן[46,64]  [64,70] עברית[70,100] /  / 12[0,12] / "
            "more[0,24]  [24,30] English[30,72]");
}

TEST_F(InternationalTest, ShortenedWordEndsAtTheEndEdge) {
  Label.SetMaxWidth(60);
  Show(u"שלוםשלוםשלוםשלום עולם");
  EXPECT_EQ(Label.Width(), 60);
  ASSERT_FALSE(Label.Lines().empty());
  const TPlacedItem First = Label.Lines().front().Items.back();
  EXPECT_EQ(Utf8(First.Text()), "שלוםשלו...");
  EXPECT_EQ(First.Rect().Right, 60);  // the start of the line, at the right
}

TEST_F(InternationalTest, PaintDrawsEachItemInItsDirection) {
  Show(u"(שלום) Qt 25");
  std::vector<std::string> Calls;
  for (const auto& T : Canvas.Texts) Calls.push_back(Utf8(T.Text) + (T.Direction == tdRightToLeft ? ":r" : ":l"));
  // (שלום) runs right to left as one item, brackets mirrored by the canvas.
  // Drawn left to right as shown: "Qt 25" is one left-to-right run (the
  // number follows a Latin letter), then the space and the Hebrew word.
  EXPECT_EQ(Calls, (std::vector<std::string>{"Qt:l", " :l", "25:l", " :r", "(שלום):r"}));
}

TEST_F(InternationalTest, LeftToRightTextDrawsWithoutDirectionChanges) {
  Show(u"plain <b>Latin</b> text");
  for (const auto& T : Canvas.Texts) EXPECT_EQ(T.Direction, tdLeftToRight);
  for (const auto& W : Label.Words()) {
    EXPECT_FALSE(W->BreakBefore);
    EXPECT_EQ(W->BidiLevel, 0);
  }
}

TEST_F(InternationalTest, DirectionWriteRebuildsOnlyOnChange) {
  Show(u"abc def", 100);
  ResetCounters();
  Label.SetTextDirection(tdAuto);
  EXPECT_EQ(Host.InvalidateCount, 0);
  Label.SetTextDirection(tdRightToLeft);
  EXPECT_EQ(Host.InvalidateCount, 1);
  EXPECT_EQ(Label.TextDirection(), tdRightToLeft);
  EXPECT_EQ(Boxes(Label), "abc[58,76]  [76,82] def[82,100]");
  Label.SetTextDirection(tdLeftToRight);
  EXPECT_EQ(Boxes(Label), "abc[0,18]  [18,24] def[24,42]");
}

}  // namespace
