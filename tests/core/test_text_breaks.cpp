// SPDX-License-Identifier: MIT
// Where international text is cut and broken, with fixed metrics (8
// points: 6 px a UTF-16 code unit, 13 px a line): "..." only between
// grapheme clusters, breaks the text itself asks for (U+200B, U+00AD with
// its hyphen), mandatory breaks, bidi for Arabic digits, and the Unicode
// line breaking mode.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kxlabel/markup.h"
#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::LabelTest;
using kxtest::Pieces;

std::string Utf8(std::u16string_view S) { return WideToUtf8(S); }

class TextBreaksTest : public LabelTest {
 protected:
  void Show(std::u16string_view Caption, std::int32_t FixedWidthPx = 0) {
    if (FixedWidthPx > 0) FixedWidth(FixedWidthPx);
    Label.SetCaption(Caption);
    SettleByPaint();
  }
};

// --- "..." between grapheme clusters -------------------------------------------

TEST_F(TextBreaksTest, ShorteningNeverCutsInsideAGraphemeCluster) {
  struct TCase {
    const char* Name;
    std::vector<std::u16string_view> Clusters;  // the word, cluster by cluster
  };
  const TCase Cases[] = {
      // क्ष (ka, virama, ssa) and त्रि are conjuncts: one cluster each.
      {"DevanagariConjuncts", {u"क्ष", u"त्रि", u"य", u"वि", u"द्या"}},
      // Vowel signs stay with their consonant.
      {"VowelSigns", {u"हि", u"न्दी", u"भा", u"षा"}},
      // A family joined by ZERO WIDTH JOINERs, a thumb with its skin tone.
      {"EmojiSequences", {u"a", u"👨‍👩‍👧‍👦", u"b", u"👍🏽", u"c"}},
      {"FlagPairs", {u"🇫🇷", u"🇩🇪", u"🇯🇵"}},
      {"CombiningMarks", {u"e\u0301", u"a\u0308\u0323", u"x"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::u16string Word;
    std::vector<std::u16string> Prefixes{u""};
    for (const std::u16string_view Cluster : C.Clusters) {
      Word += Cluster;
      Prefixes.push_back(Word);
    }
    // Every limit from "..." alone to one code unit short of the word.
    const auto Full = static_cast<std::int32_t>(Word.size()) * 6;
    for (std::int32_t Max = 18; Max < Full; ++Max) {
      SCOPED_TRACE("max width " + std::to_string(Max));
      Label.SetMaxWidth(Max);
      Show(Word);
      ASSERT_EQ(Label.Lines().size(), 1u);
      const std::u16string_view Shown = Label.Lines()[0].Items.front().Text();
      ASSERT_GE(Shown.size(), 3u);
      ASSERT_EQ(Shown.substr(Shown.size() - 3), u"...");
      const std::u16string Kept(Shown.substr(0, Shown.size() - 3));
      // The longest whole-cluster prefix that fits with its "...".
      std::u16string Expected;
      for (const std::u16string& P : Prefixes)
        if (static_cast<std::int32_t>(P.size() + 3) * 6 <= Max) Expected = P;
      EXPECT_EQ(Utf8(Kept), Utf8(Expected));
    }
  }
}

// --- Breaks the text asks for -----------------------------------------------

// Fixed metrics in which the characters that fonts do not draw (zero width
// space, soft hyphen) take no room, as with real fonts.
class TInvisibleMarksMetrics final : public ITextMeasurer {
 public:
  TFontHandle CreateFont(const TFont& Font) override { return Fixed.CreateFont(Font); }
  std::int32_t MeasureWidth(std::u16string_view Text, const TPlatformFont& Font) override {
    std::u16string Drawn;
    for (const char16_t C : Text)
      if (C != 0x00AD && C != 0x200B) Drawn += C;
    return Fixed.MeasureWidth(Drawn, Font);
  }
  std::uint64_t WidthsGeneration() const override { return 1; }

 private:
  TFixedMetrics Fixed;
};

TEST_F(TextBreaksTest, ZeroWidthSpacesAndSoftHyphensBreakWords) {
  struct TCase {
    const char* Name;
    std::u16string_view Caption;
    std::int32_t Width;
    const char* Expected;
  };
  const TCase Cases[] = {
      {"ZeroWidthSpace", u"zero\u200Bwidth\u200Bspace", 66, "zero\u200B|width\u200B / space"},
      // Where the line breaks at a soft hyphen it shows a hyphen; the soft
      // hyphens inside a line show nothing.
      {"SoftHyphen", u"hy\u00ADphen\u00ADation", 60, "hy\u00AD|phen- / ation"},
      {"SoftHyphenEveryLine", u"ab\u00ADcd\u00ADef", 18, "ab- / cd- / ef"},
      // A break at the white space after it is no break at the soft hyphen.
      {"SoftHyphenBeforeSpace", u"ab\u00AD cd", 18, "ab\u00AD / cd"},
      // Nor is one at a <br>.
      {"SoftHyphenBeforeLineBreak", u"ab\u00AD<br>cd", 100, "ab\u00AD / cd"},
      // Pieces in other formats: the soft hyphen still breaks.
      {"TagsAroundTheBreak", u"x <b>ab\u00AD</b>cd", 36, "x| |ab- / cd"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Show(C.Caption, C.Width);
    EXPECT_EQ(Pieces(Label), C.Expected);
  }
  // The hyphen is the line's, not the text's: copying and the link text
  // give the soft hyphen.
  Show(u"<a>ab\u00ADcd</a>", 18);
  EXPECT_EQ(Pieces(Label), "ab- / cd");
  EXPECT_EQ(Utf8(Label.GetLinkText(1)), "ab\u00ADcd");
  EXPECT_EQ(Utf8(Label.PlainText(0, Label.TextLength())), "ab\u00ADcd");
}

TEST(TextBreaks, TheHyphenAtALineEndMustFit) {
  // Soft hyphens take no room here; "aaaa-" is 30 px, "aaaa" + soft hyphen
  // 24 px.
  TInvisibleMarksMetrics Metrics;
  THeadlessHost Host(Metrics);
  TKxLabel Label(Host);
  Label.SetAutoSizeWidth(false);
  struct TCase {
    std::u16string_view Caption;
    std::int32_t Width;
    const char* Expected;
  };
  const TCase Cases[] = {
      // The hyphen fits: the line breaks at the soft hyphen.
      {u"x aaaa\u00ADbb", 42, "x|_|aaaa- / bb"},
      // It would not: the line breaks at the space before the word.
      {u"x aaaa\u00ADbb", 36, "x / aaaa\u00AD|bb"},
      // No opportunity before it: the break stays at the soft hyphen.
      {u"aaaa\u00ADbbbb", 27, "aaaa- / bbbb"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Width);
    Label.SetWidth(C.Width);
    Label.SetCaption(C.Caption);
    std::string Out;
    for (const auto& Line : Label.Lines()) {
      if (!Out.empty()) Out += " / ";
      bool First = true;
      for (const TPlacedItem W : Line.Items) {
        if (!First) Out += '|';
        First = false;
        Out += W.Kind() == TWordKind::Space ? std::string("_") : Utf8(W.Text());
      }
    }
    EXPECT_EQ(Out, C.Expected);
  }
}

// --- Mandatory breaks, Arabic digits, emoji --------------------------------------

TEST_F(TextBreaksTest, LineAndParagraphSeparatorsBreakLikeBr) {
  for (const char16_t Separator : {u'\u2028', u'\u2029', u'\u000B', u'\u000C', u'\u0085'}) {
    SCOPED_TRACE(static_cast<int>(Separator));
    std::u16string Caption = u"one";
    Caption += Separator;
    Caption += u"<b>two</b> three";
    Caption += Separator;
    Show(Caption);
    EXPECT_EQ(Pieces(Label), "one / two| |three / ");
    EXPECT_EQ(Utf8(Label.PlainText(0, Label.TextLength())), "one\ntwo three\n");
    ASSERT_EQ(Label.Words().size(), 6u);
    EXPECT_EQ(Label.Words()[1]->Kind(), TWordKind::Break);
    EXPECT_EQ(Label.Words()[2]->Style, fsBold);
  }
  // A new paragraph takes its own direction.
  Show(u"שלום\u2029Hello");
  ASSERT_EQ(Label.Lines().size(), 2u);
  EXPECT_TRUE(Label.Lines()[0].RightToLeft);
  EXPECT_FALSE(Label.Lines()[1].RightToLeft);
}

TEST_F(TextBreaksTest, ArabicDigitsRunInTheirOwnOrderWithoutArabicLetters) {
  // ١٢:٣٠ - ١٤:٠٠ in a left-to-right caption: the times and the dash
  // between them read from the right, as in Qt and browsers; the paragraph
  // stays left to right.
  Show(u"Open ١٢:٣٠ - ١٤:٠٠ daily");
  ASSERT_EQ(Label.Lines().size(), 1u);
  EXPECT_FALSE(Label.Lines()[0].RightToLeft);
  EXPECT_EQ(Pieces(Label), "Open| |١٤:٠٠| |-| |١٢:٣٠| |daily");
  // European digits stay in typed order, as before.
  Show(u"12:30 - 14:00");
  EXPECT_EQ(Pieces(Label), "12:30| |-| |14:00");
}

TEST_F(TextBreaksTest, EmojiWithSkinTonesAndFlagsStayWhole) {
  // Emoji are spaced text: no break beside them, whatever modifies them.
  Show(u"a👍🏽👍🏿b 🇫🇷🇩🇪", 12);
  EXPECT_EQ(Pieces(Label), "a👍🏽👍🏿b / 🇫🇷🇩🇪");
  for (const auto& W : Label.Words()) EXPECT_FALSE(W->BreakBefore) << Utf8(W->Text());
}

// --- Unicode line breaking ---------------------------------------------------------

class UnicodeBreakingTest : public TextBreaksTest {
 protected:
  // The pieces of Caption laid out at Width by white-space breaking and by
  // Unicode line breaking.
  std::pair<std::string, std::string> BothModes(std::u16string_view Caption, std::int32_t Width) {
    Label.SetLineBreaking(lbWhiteSpace);
    Show(Caption, Width);
    std::string WhiteSpace = Pieces(Label);
    Label.SetLineBreaking(lbUnicode);
    Show(Caption, Width);
    return {WhiteSpace, Pieces(Label)};
  }
};

TEST_F(UnicodeBreakingTest, BreaksWhereUax14AllowsAndNowhereElse) {
  struct TCase {
    const char* Name;
    std::u16string_view Caption;
    std::int32_t Width;
    const char* WhiteSpace;
    const char* Unicode;
  };
  const TCase Cases[] = {
      // No line starts with closing punctuation after a space: the space
      // that would be the wrap point binds "!" to its word.
      {"ExclamationAfterSpace", u"Ah Bonjour !", 64, "Ah| |Bonjour / !", "Ah / Bonjour| |!"},
      {"ExclamationOverflows", u"Ah Bonjour !", 69, "Ah| |Bonjour / !", "Ah / Bonjour| |!"},
      {"Guillemets", u"mot « texte »", 70, "mot| |«| |texte / »", "mot / «| |texte| |»"},
      {"Parentheses", u"mot ( x )", 48, "mot| |(| |x / )", "mot / (| |x| |)"},
      {"ExclamationInAWord", u"x find !.com", 64, "x| |find / !.com", "x / find| |!.com"},
      // Hyphens and URLs break at their opportunities.
      {"Hyphens", u"state-of-the-art", 40, "state-of-the-art", "state- / of- / the- / art"},
      {"Url", u"https://example.com/path?q=1", 80, "https://example.com/path?q=1",
       "https:// / example.com/ / path?|q=1"},
      // Korean breaks between syllables, emoji between their clusters.
      {"Korean", u"한국어", 12, "한국어", "한|국 / 어"},
      {"Emoji", u"👍🏽👍🏿", 8, "👍🏽👍🏿", "👍🏽 / 👍🏿"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto [WhiteSpace, Unicode] = BothModes(C.Caption, C.Width);
    EXPECT_EQ(WhiteSpace, C.WhiteSpace);
    EXPECT_EQ(Unicode, C.Unicode);
  }
}

TEST_F(UnicodeBreakingTest, AWordWiderThanTheLineBreaksBetweenClusters) {
  Label.SetLineBreaking(lbUnicode);
  Show(u"<a>Donaudampfschiff</a> fährt", 40);
  EXPECT_EQ(Pieces(Label), "Donaud / ampfsc / hiff / fährt");
  // The layout lays out its own pieces; the label's items stay as built.
  EXPECT_EQ(Label.Words().size(), 3u);
  EXPECT_EQ(Label.Layout().ItemCount(), 5u);
  // The text, the link and the positions follow the pieces.
  EXPECT_EQ(Utf8(Label.PlainText(0, Label.TextLength())), "Donaudampfschiff fährt");
  EXPECT_EQ(Utf8(Label.GetLinkText(1)), "Donaudampfschiff");
  EXPECT_EQ(Label.PositionAtPoint(7, 13 + 5), 7);
  EXPECT_EQ(Label.PointAtPosition(8).Line, 1);
  EXPECT_EQ(Label.PointAtPosition(8).X, 12);
  std::vector<std::string> Clicks;
  Label.OnLinkClicked = [&Clicks](TKxLabel&, std::int32_t N, std::u16string Text) {
    Clicks.push_back(std::to_string(N) + ":" + Utf8(Text));
  };
  Label.Paint(Canvas);
  Label.MouseMove(0, 10, 30);  // over "hiff", on the third line
  EXPECT_TRUE(Label.IsLinkHovered(1));
  Label.MouseDown(mbLeft, ssLeft, 10, 30);
  Label.MouseUp(mbLeft, 0, 10, 30);
  EXPECT_EQ(Clicks, (std::vector<std::string>{"1:Donaudampfschiff"}));

  // Wide enough again: the word is whole, and no piece is left.
  Label.SetWidth(200);
  SettleByPaint();
  EXPECT_EQ(Pieces(Label), "Donaudampfschiff| |fährt");
  EXPECT_EQ(Label.Layout().ItemCount(), Label.Words().size());

  // A cluster is never cut, and one that fits nowhere stands alone.
  Show(u"x👨‍👩‍👧‍👦y", 10);
  EXPECT_EQ(Pieces(Label), "x / 👨‍👩‍👧‍👦 / y");
}

TEST_F(UnicodeBreakingTest, AnAutomaticWidthBreaksAtMaxWidthInsteadOfShortening) {
  Label.SetMaxWidth(40);
  Show(u"Donaudampfschiff");
  EXPECT_EQ(Pieces(Label), "Don...");
  Label.SetLineBreaking(lbUnicode);
  SettleByPaint();
  EXPECT_EQ(Label.Width(), 36);
  EXPECT_EQ(Pieces(Label), "Donaud / ampfsc / hiff");
}

TEST_F(UnicodeBreakingTest, TheModeIsAPropertyThatRebuilds) {
  Show(u"well-known", 30);
  EXPECT_EQ(Label.Words().size(), 1u);
  ResetCounters();
  Label.SetLineBreaking(lbWhiteSpace);
  EXPECT_EQ(Host.InvalidateCount, 0);
  Label.SetLineBreaking(lbUnicode);
  EXPECT_EQ(Host.InvalidateCount, 1);
  EXPECT_EQ(Label.LineBreaking(), lbUnicode);
  EXPECT_EQ(Label.Words().size(), 2u);
  EXPECT_TRUE(Label.Words()[1]->BreakBefore);
  EXPECT_EQ(Pieces(Label), "well- / known");
  // The size queries follow the mode.
  EXPECT_EQ(Label.TextSizeAt(false, 30).Height, 26);
  Label.SetLineBreaking(lbWhiteSpace);
  EXPECT_EQ(Label.TextSizeAt(false, 30).Height, 13);
}

}  // namespace
