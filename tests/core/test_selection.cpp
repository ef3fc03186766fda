// SPDX-License-Identifier: MIT
// Selecting text: the label's text as copying gives it, points and
// positions, words and paragraphs, the selection's state and keys, its
// highlight in paint, and the rich (HTML) text of a range. Fixed metrics:
// 8 points are 6 px a code unit and 13 px a line.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kxlabel/markup.h"
#include "label_fixture.h"

namespace {

using kxtest::Ascii;
using kxtest::LabelTest;
using kxtest::U16;

std::u16string AllText(const kx::TKxLabel& Label) { return Label.PlainText(0, Label.TextLength()); }

struct TextCase {
  const char* Caption;
  bool Compress;
  const char* Expected;  // as Ascii() shows it
};

class SelectionText : public LabelTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SelectionText, FullTextIsWhatShows) {
  const TextCase& C = GetParam();
  Label.SetCompressSpaces(C.Compress);
  Label.SetCaption(U16(C.Caption));
  EXPECT_EQ(Ascii(AllText(Label)), C.Expected);
  EXPECT_EQ(Label.TextLength(), static_cast<std::int32_t>(AllText(Label).size()));
}

INSTANTIATE_TEST_SUITE_P(
    Captions, SelectionText,
    ::testing::Values(TextCase{"Hello <b>world</b>", false, "Hello_world"},
                      TextCase{"a&amp;b &lt;c&gt; &euro;", false, "a&b_<c>_\\x{20AC}"},
                      TextCase{"a&nbsp;b", false, "a_b"}, TextCase{"one<br>two", false, "one\\ntwo"},
                      TextCase{"a<t>b<tf:200>c", false, "a>b>c"}, TextCase{"a \t b", false, "a_>_b"},
                      TextCase{"<dsp>1<dsp>", false, "\\x{2007}1\\x{2007}"}, TextCase{"a   b \t c", true, "a_b_c"},
                      TextCase{"  x<br>  <dsp>y", true, "x\\ny"}, TextCase{"  x<br>  y", false, "__x\\n__y"},
                      TextCase{"<a>go  on</a> <fc:clRed>red</fc>", true, "go_on_red"},
                      TextCase{"end \r\n", false, "end_"}, TextCase{"", false, ""}));

TEST_F(LabelTest, ShortenedWordCopiesWhole) {
  Label.SetMaxWidth(30);
  Label.SetCaption(u"abcdefghij k");
  SettleByPaint();
  ASSERT_EQ(kxtest::Horizontal(Label).substr(0, 11), "ab...[0,30]");
  EXPECT_EQ(Ascii(AllText(Label)), "abcdefghij_k");
  // Shortened again by a narrower layout: still the word's own text.
  Label.SetMaxWidth(24);
  SettleByPaint();
  ASSERT_EQ(kxtest::Horizontal(Label).substr(0, 10), "a...[0,24]");
  EXPECT_EQ(Ascii(AllText(Label)), "abcdefghij_k");
}

// Tabs of the largest width make a white run billions of units long: the
// caret still walks through it from one edge to the other.
TEST_F(LabelTest, CaretInAHugeWhiteRunStaysInside) {
  Label.SetTabWidth(std::numeric_limits<std::int32_t>::max());
  Label.SetCaption(u"a\t\t\t\t\t\t\t\tb");
  const std::int32_t End = Label.PointAtPosition(10).X;
  std::int32_t Previous = Label.PointAtPosition(1).X;
  for (std::int32_t P = 2; P <= 9; ++P) {
    const std::int32_t X = Label.PointAtPosition(P).X;
    EXPECT_GE(X, Previous) << "position " << P;
    EXPECT_LE(X, End) << "position " << P;
    Previous = X;
  }
}

// One line "Hello world": Hello [0,30], the space [30,36], world [36,66].
TEST_F(LabelTest, PositionsOnOneLine) {
  Label.SetCaption(u"Hello world");
  struct {
    int X, Y, Position;
  } const Points[] = {{0, 5, 0},  {2, 5, 0},   {3, 5, 0},    {4, 5, 1},  {29, 5, 5},   {31, 5, 5},
                      {34, 5, 6}, {65, 5, 11}, {100, 5, 11}, {-5, 5, 0}, {-5, -20, 0}, {40, 90, 7}};
  for (const auto& P : Points) EXPECT_EQ(Label.PositionAtPoint(P.X, P.Y), P.Position) << "at " << P.X << "," << P.Y;
  const int Xs[] = {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66};
  for (int P = 0; P <= 11; ++P) {
    const kx::TCaretPlace Place = Label.PointAtPosition(P);
    EXPECT_EQ(Place.X, Xs[P]) << "position " << P;
    EXPECT_EQ(Place.Top, 0);
    EXPECT_EQ(Place.Bottom, 13);
    EXPECT_EQ(Label.PositionAtPoint(Place.X, Place.Top), P) << "round trip of " << P;
  }
  EXPECT_EQ(Label.PointAtPosition(99).X, 66);  // clamped to the end
}

// Point <-> position across the cases of the layout: a wrap, tabs, a
// hanging indent, empty lines and a shortened word.
struct PlaceCase {
  const char* Name;
  const char* Caption;
  int FixedWidth;  // 0: automatic width
  int MaxWidth;
  std::vector<std::vector<int>> Places;  // {position, line, x}
  std::vector<std::vector<int>> Points;  // {x, y, position}
};

class SelectionPlaces : public LabelTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SelectionPlaces, PointsAndPositions) {
  const PlaceCase& C = GetParam();
  if (C.FixedWidth > 0) FixedWidth(C.FixedWidth);
  Label.SetMaxWidth(C.MaxWidth);
  Label.SetCaption(U16(C.Caption));
  SettleByPaint();
  SCOPED_TRACE(kxtest::Horizontal(Label));
  for (const auto& P : C.Places) {
    const kx::TCaretPlace Place = Label.PointAtPosition(P[0]);
    EXPECT_EQ(Place.Line, P[1]) << "position " << P[0];
    EXPECT_EQ(Place.X, P[2]) << "position " << P[0];
    EXPECT_EQ(Place.Top, P[1] * 13) << "position " << P[0];
  }
  for (const auto& P : C.Points) EXPECT_EQ(Label.PositionAtPoint(P[0], P[1]), P[2]) << "at " << P[0] << "," << P[1];
}

INSTANTIATE_TEST_SUITE_P(Layouts, SelectionPlaces,
                         ::testing::Values(
                             // The space at the wrap shows nowhere: its start ends line 0, its
                             // end starts line 1.
                             PlaceCase{"Wrap",
                                       "Hello world",
                                       40,
                                       0,
                                       {{0, 0, 0}, {5, 0, 30}, {6, 1, 0}, {8, 1, 12}, {11, 1, 30}},
                                       {{100, 5, 5}, {0, 20, 6}, {100, 20, 11}, {13, 20, 8}}},
                             // a [0,6], the tab [6,50], b [50,56].
                             PlaceCase{"Tab",
                                       "a<t>b",
                                       0,
                                       0,
                                       {{1, 0, 6}, {2, 0, 50}, {3, 0, 56}},
                                       {{20, 5, 1}, {28, 5, 1}, {29, 5, 2}, {53, 5, 2}, {54, 5, 3}}},
                             // The tab to 30 sets the hanging indent: "yy" wraps to x = 30.
                             PlaceCase{"Hanging indent",
                                       "<tf:30>xx yy",
                                       50,
                                       0,
                                       {{0, 0, 0}, {1, 0, 30}, {3, 0, 42}, {4, 1, 30}, {6, 1, 42}},
                                       {{0, 20, 4}, {37, 20, 5}, {0, 5, 0}, {16, 5, 1}}},
                             // "a", an empty line, "b".
                             PlaceCase{"Empty line",
                                       "a<br><br>b",
                                       0,
                                       0,
                                       {{1, 0, 6}, {2, 1, 0}, {3, 2, 0}, {4, 2, 6}},
                                       {{50, 5, 1}, {50, 20, 2}, {50, 30, 4}, {0, 30, 3}}},
                             // "ab..." for "abcdefghij": the hidden rest sits at the end edge.
                             PlaceCase{"Ellipsis",
                                       "abcdefghij",
                                       0,
                                       30,
                                       {{1, 0, 6}, {2, 0, 12}, {5, 0, 30}, {10, 0, 30}},
                                       {{13, 5, 2}, {20, 5, 2}, {22, 5, 10}, {28, 5, 10}}}),
                         [](const ::testing::TestParamInfo<PlaceCase>& Info) {
                           std::string Name = Info.param.Name;
                           for (char& C : Name)
                             if (C == ' ') C = '_';
                           return Name;
                         });

// A right-to-left paragraph: the first word stands at the right edge and
// its characters run leftwards.
TEST_F(LabelTest, PositionsInRightToLeftLine) {
  Label.SetCaption(u"\u05D0\u05D1 \u05D2\u05D3");
  ASSERT_EQ(kxtest::Horizontal(Label), "\\x{05D2}\\x{05D3}[0,12] _[12,18] \\x{05D0}\\x{05D1}[18,30]");
  EXPECT_EQ(Label.PointAtPosition(0).X, 30);
  EXPECT_EQ(Label.PointAtPosition(1).X, 24);
  EXPECT_EQ(Label.PointAtPosition(2).X, 18);
  EXPECT_EQ(Label.PointAtPosition(4).X, 6);
  EXPECT_EQ(Label.PointAtPosition(5).X, 0);
  EXPECT_EQ(Label.PositionAtPoint(29, 5), 0);
  EXPECT_EQ(Label.PositionAtPoint(25, 5), 1);
  EXPECT_EQ(Label.PositionAtPoint(1, 5), 5);
  EXPECT_EQ(Label.PositionAtPoint(-10, 5), 5);
  // Right goes backwards in the text here; Left forwards.
  EXPECT_EQ(Label.MovePosition(1, kx::TCaretMove::Left), 2);
  EXPECT_EQ(Label.MovePosition(1, kx::TCaretMove::Right), 0);
}

TEST_F(LabelTest, CharactersAreGraphemeClusters) {
  // e and a combining acute accent, then a character outside the BMP.
  Label.SetCaption(u"xe\u0301\U0001F600y");
  EXPECT_EQ(Label.MovePosition(1, kx::TCaretMove::Right), 3);
  EXPECT_EQ(Label.MovePosition(3, kx::TCaretMove::Right), 5);
  EXPECT_EQ(Label.MovePosition(5, kx::TCaretMove::Left), 3);
  // The point between e and its accent is no stop.
  EXPECT_EQ(Label.PositionAtPoint(12, 5), 1);
  EXPECT_EQ(Label.PositionAtPoint(16, 5), 3);
  EXPECT_EQ(Label.PositionAtPoint(29, 5), 5);
}

TEST_F(LabelTest, WordsAndParagraphs) {
  Label.SetCaption(u"Hello, big <b>wo</b>rld<br>next line<br><br>");
  ASSERT_EQ(Ascii(AllText(Label)), "Hello,_big_world\\nnext_line\\n\\n");
  struct {
    int Position, From, To;
  } const Words[] = {{0, 0, 5},    {4, 0, 5},    {5, 5, 6},    {6, 6, 7},    {7, 7, 10},  {12, 11, 16},
                     {16, 11, 16}, {17, 17, 21}, {26, 22, 26}, {27, 27, 27}, {28, 28, 28}};
  for (const auto& W : Words)
    EXPECT_EQ(Label.WordAt(W.Position), (kx::TTextRange{W.From, W.To})) << "position " << W.Position;
  EXPECT_EQ(Label.ParagraphAt(3), (kx::TTextRange{0, 16}));
  EXPECT_EQ(Label.ParagraphAt(16), (kx::TTextRange{0, 16}));
  EXPECT_EQ(Label.ParagraphAt(17), (kx::TTextRange{17, 26}));
  EXPECT_EQ(Label.ParagraphAt(27), (kx::TTextRange{27, 27}));
  EXPECT_EQ(Label.ParagraphAt(28), (kx::TTextRange{28, 28}));
}

TEST_F(LabelTest, CaretMoves) {
  FixedWidth(40);
  Label.SetCaption(u"Hello world<br>ab");
  // Lines: Hello / world / ab; the text is "Hello world\nab".
  using M = kx::TCaretMove;
  struct {
    int From;
    M Move;
    int To;
  } const Moves[] = {{0, M::Right, 1},      {0, M::Left, 0},        {11, M::Right, 12},    {0, M::WordRight, 6},
                     {6, M::WordRight, 11}, {11, M::WordRight, 12}, {12, M::WordLeft, 11}, {11, M::WordLeft, 6},
                     {8, M::LineStart, 6},  {8, M::LineEnd, 11},    {2, M::LineEnd, 5},    {3, M::Down, 9},
                     {9, M::Down, 14},      {13, M::Up, 7},         {3, M::Up, 0},         {13, M::Down, 14},
                     {7, M::TextStart, 0},  {7, M::TextEnd, 14}};
  for (const auto& Step : Moves)
    EXPECT_EQ(Label.MovePosition(Step.From, Step.Move), Step.To)
        << "from " << Step.From << " move " << static_cast<int>(Step.Move);
}

TEST_F(LabelTest, SelectionStateAndEvents) {
  int Changes = 0;
  Label.OnSelectionChanged = [&](kx::TKxLabel&) { ++Changes; };
  Label.SetCaption(u"Hello <b>world</b>");

  // Off: nothing can be selected.
  Label.SetSelection(0, 5);
  EXPECT_FALSE(Label.HasSelection());
  EXPECT_EQ(Changes, 0);

  Label.SetSelectable(true);
  ResetCounters();
  Label.SetSelection(8, 2);
  EXPECT_TRUE(Label.HasSelection());
  EXPECT_EQ(Label.Selection(), (kx::TTextRange{2, 8}));
  EXPECT_EQ(Label.SelectionAnchor(), 8);
  EXPECT_EQ(Label.SelectionPosition(), 2);
  EXPECT_EQ(Ascii(Label.SelectedText()), "llo_wo");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Host.InvalidateCount, 1);
  Label.SetSelection(8, 2);  // the same: nothing
  EXPECT_EQ(Changes, 1);

  Label.SelectAll();
  EXPECT_EQ(Ascii(Label.SelectedText()), "Hello_world");
  Label.ClearSelection();
  EXPECT_FALSE(Label.HasSelection());
  EXPECT_EQ(Label.SelectedText(), u"");
  EXPECT_EQ(Changes, 3);
  Label.SetSelection(3, 3);  // moving an empty selection shows nothing new
  EXPECT_EQ(Changes, 3);
  Label.SetSelection(-5, 99);  // clamped
  EXPECT_EQ(Label.Selection(), (kx::TTextRange{0, 11}));
  EXPECT_EQ(Changes, 4);

  // A layout keeps it; a new caption drops it.
  Label.SetWidth(30);
  EXPECT_EQ(Label.Selection(), (kx::TTextRange{0, 11}));
  Label.SetCaption(u"other");
  EXPECT_FALSE(Label.HasSelection());
  EXPECT_EQ(Changes, 5);

  Label.SetSelection(1, 3);
  Label.SetSelectable(false);
  EXPECT_FALSE(Label.HasSelection());
  EXPECT_EQ(Changes, 7);
}

TEST_F(LabelTest, SelectionKeys) {
  Label.SetCaption(u"Hello world");
  EXPECT_FALSE(Label.KeyDown(kx::vkRight, kx::ssShift));  // not selectable
  Label.SetSelectable(true);
  auto Key = [&](kx::TKey K, kx::TShiftState S) {
    EXPECT_TRUE(Label.KeyDown(K, S));
    return Ascii(Label.SelectedText()) + "@" + std::to_string(Label.SelectionPosition());
  };
  EXPECT_EQ(Key(kx::vkRight, kx::ssShift), "H@1");
  EXPECT_EQ(Key(kx::vkRight, kx::ssShift), "He@2");
  EXPECT_EQ(Key(kx::vkRight, kx::ssShift | kx::ssCtrl), "Hello_@6");
  EXPECT_EQ(Key(kx::vkEnd, kx::ssShift), "Hello_world@11");
  EXPECT_EQ(Key(kx::vkLeft, 0), "@0");  // leaves the selection at its left end
  EXPECT_EQ(Key(kx::vkRight, 0), "@1");
  EXPECT_EQ(Key(kx::vkEnd, kx::ssShift), "ello_world@11");
  EXPECT_EQ(Key(kx::vkHome, kx::ssShift), "H@0");
  EXPECT_EQ(Key(kx::vkA, kx::ssCtrl), "Hello_world@11");
  EXPECT_EQ(Key(kx::vkRight, 0), "@11");
  EXPECT_FALSE(Label.KeyDown(kx::vkTab, 0));  // for the keyboard links
}

TEST_F(LabelTest, KeyboardLinksAndSelectionKeysTogether) {
  Label.SetCaption(u"go <a>here</a> or <a>there</a>");
  Label.SetKeyboardLinks(true);
  Label.SetSelectable(true);
  EXPECT_TRUE(Label.KeyDown(kx::vkTab, 0));
  EXPECT_EQ(Label.FocusedLink(), 1);
  EXPECT_TRUE(Label.KeyDown(kx::vkRight, kx::ssShift));
  EXPECT_EQ(Ascii(Label.SelectedText()), "g");
  EXPECT_EQ(Label.FocusedLink(), 1);
  EXPECT_TRUE(Label.KeyDown(kx::vkTab, 0));
  EXPECT_EQ(Label.FocusedLink(), 2);
}

TEST_F(LabelTest, SelectionPaintsHighlightOverText) {
  FixedWidth(40);
  Label.SetCaption(u"Hello <a>world</a>");
  Label.SetSelectable(true);
  Label.SetSelection(1, 8);  // "ello" on line 0, " " at the wrap, "wo" on line 1
  // The space the wrap hides shows as a space's width past "Hello".
  EXPECT_EQ(Label.SelectionBoxes(), (std::vector<kx::TRect>{{6, 0, 36, 13}, {0, 13, 12, 26}}));
  Label.Paint(Canvas);
  std::vector<kx::TRect> Filled;
  for (const auto& R : Canvas.Rectangles)
    if (R.BrushColor == kx::clHighlight && R.BrushStyle == kx::bsSolid) Filled.push_back(R.Rect);
  EXPECT_EQ(Filled, (std::vector<kx::TRect>{{30, 0, 36, 13}, {6, 0, 30, 13}, {0, 13, 12, 26}}));
  ASSERT_EQ(Canvas.TextParts.size(), 2u);
  const auto& First = Canvas.TextParts[0];
  EXPECT_EQ(First.Text, u"Hello");
  EXPECT_EQ(First.Rect, (kx::TRect{0, 0, 30, 13}));
  EXPECT_EQ(First.Part.From, 1u);
  EXPECT_EQ(First.Part.To, 5u);
  EXPECT_EQ(First.Part.Left, 6);
  EXPECT_EQ(First.Part.Right, 30);
  EXPECT_EQ(First.Font.Color, kx::clHighlightText);
  const auto& Second = Canvas.TextParts[1];
  EXPECT_EQ(Second.Text, u"world");
  EXPECT_EQ(Second.Part.To, 2u);
  EXPECT_EQ(Second.Font.Color, kx::clHighlightText);
  EXPECT_EQ(Second.Font.Name, Label.LinkFontNormal().Name);

  // Nothing selected, nothing highlighted.
  Canvas.Clear();
  Label.ClearSelection();
  Label.Paint(Canvas);
  EXPECT_TRUE(Canvas.TextParts.empty());
}

// A canvas that clips: the selection of lines outside the clip is not
// drawn; the default DrawTextPart draws the part's own characters.
class ClippedCanvas final : public kx::TStateCanvas {
 public:
  kx::TRect Clip;
  std::vector<std::pair<std::u16string, kx::TRect>> Drawn;
  std::vector<kx::TRect> Highlights;  // rectangles filled in the highlight
  kx::TRect ClipRect() const override { return Clip; }
  void Rectangle(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) override {
    if (BrushStyle() == kx::bsSolid && BrushColor() == kx::clHighlight)
      Highlights.push_back({Left, Top, Right, Bottom});
  }
  void DrawText(std::u16string_view Text, const kx::TRect& Rect) override {
    if (Font().Color == kx::clHighlightText) Drawn.emplace_back(std::u16string(Text), Rect);
  }
};

struct LineEndCase {
  const char* Name;
  const char16_t* Caption;
  std::int32_t From, To;
  std::vector<kx::TRect> Boxes;
};

class SelectionLineEnds : public LabelTest, public ::testing::WithParamInterface<LineEndCase> {};

// A selection that crosses a line end shows it as a space's width of
// highlight where the line's text ends; one that stops at it does not.
TEST_P(SelectionLineEnds, ShowAsASpaceWhereTheLineEnds) {
  const LineEndCase& C = GetParam();
  FixedWidth(40);
  Label.SetCaption(C.Caption);
  Label.SetSelectable(true);
  Label.SetSelection(C.From, C.To);
  EXPECT_EQ(Label.SelectionBoxes(), C.Boxes);
  // Painted too, in the highlight, whatever part of the label a paint covers.
  ClippedCanvas Clipped;
  for (const kx::TRect& Box : C.Boxes)
    for (const std::int32_t X : {Box.Left, Box.Right - 1}) {
      Clipped.Highlights.clear();
      Clipped.Clip = kx::TRect{X, Box.Top, X + 1, Box.Bottom};
      Label.Paint(Clipped);
      bool Covered = false;
      for (const kx::TRect& R : Clipped.Highlights)
        Covered = Covered || (R.Left <= X && X < R.Right && R.Top == Box.Top && R.Bottom == Box.Bottom);
      EXPECT_TRUE(Covered) << "column " << X << " of the box at " << Box.Left << "," << Box.Top;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SelectionLineEnds,
    ::testing::Values(
        LineEndCase{"ALineFeed", u"ab<br>cd", 1, 4, {{6, 0, 18, 13}, {0, 13, 6, 26}}},
        LineEndCase{"TheLineFeedAlone", u"ab<br>cd", 2, 3, {{12, 0, 18, 13}}},
        LineEndCase{"StoppingAtTheEnd", u"ab<br>cd", 0, 2, {{0, 0, 12, 13}}},
        LineEndCase{"StartingOnTheNextLine", u"ab<br>cd", 3, 5, {{0, 13, 12, 26}}},
        LineEndCase{"AnEmptyLine", u"ab<br><br>cd", 0, 6, {{0, 0, 18, 13}, {0, 13, 6, 26}, {0, 26, 12, 39}}},
        LineEndCase{"TheFontBeforeTheBreak", u"a<fs:16>b</fs><br>c", 0, 4, {{0, 0, 30, 26}, {0, 26, 6, 39}}},
        LineEndCase{"TheEndOfTheText", u"ab<br>cd", 0, 5, {{0, 0, 18, 13}, {0, 13, 12, 26}}},
        // Right to left: the line's text ends at its left.
        LineEndCase{"RightToLeft", u"\u05D0\u05D1<br>\u05D2\u05D3", 1, 4, {{22, 0, 34, 13}, {34, 13, 40, 26}}}),
    [](const ::testing::TestParamInfo<LineEndCase>& Info) { return std::string(Info.param.Name); });

TEST_F(LabelTest, SelectionInPartialPaintAndDefaultTextPart) {
  FixedWidth(40);
  Label.SetCaption(u"Hello world");
  Label.SetSelectable(true);
  Label.SelectAll();
  ClippedCanvas Clipped;
  Clipped.Clip = kx::TRect{0, 13, 40, 26};  // line 1 only
  Label.Paint(Clipped);
  ASSERT_EQ(Clipped.Drawn.size(), 1u);
  EXPECT_EQ(Clipped.Drawn[0].first, u"world");
  Clipped.Drawn.clear();
  Clipped.Clip = kx::kUnclippedRect;
  Label.SetSelection(1, 3);
  Label.Paint(Clipped);
  ASSERT_EQ(Clipped.Drawn.size(), 1u);
  EXPECT_EQ(Clipped.Drawn[0].first, u"el");
  EXPECT_EQ(Clipped.Drawn[0].second, (kx::TRect{6, 0, 18, 13}));
}

struct HtmlCase {
  const char* Caption;
  int From, To;  // -1: the end
  const char* Expected;
};

class SelectionHtml : public LabelTest, public ::testing::WithParamInterface<HtmlCase> {};

constexpr const char* kOpen = "<span style=\"font-family:'Tahoma';font-size:8pt;white-space:pre-wrap\">";

TEST_P(SelectionHtml, KeepsTheLook) {
  const HtmlCase& C = GetParam();
  Label.SetCaption(kx::Utf8ToWide(C.Caption));
  const int To = C.To < 0 ? Label.TextLength() : C.To;
  const std::string Html = Label.HtmlText(C.From, To);
  ASSERT_EQ(Html.rfind(kOpen, 0), 0u) << Html;
  EXPECT_EQ(Html.substr(std::string(kOpen).size()), std::string(C.Expected) + "</span>");
}

INSTANTIATE_TEST_SUITE_P(
    Captions, SelectionHtml,
    ::testing::Values(
        HtmlCase{"plain text", 0, -1, "plain text"},
        HtmlCase{"<b>bold</b> and <i>it</i>", 0, -1,
                 "<span style=\"font-weight:bold\">bold</span> and <span style=\"font-style:italic\">it</span>"},
        HtmlCase{"<b>bold</b> and", 2, 6, "<span style=\"font-weight:bold\">ld</span> a"},
        HtmlCase{"<u><s>x</s></u><s>y</s>", 0, -1,
                 "<span style=\"text-decoration:underline line-through\">x</span>"
                 "<span style=\"text-decoration:line-through\">y</span>"},
        HtmlCase{"<fc:clRed>r</fc><bc:clYellow>y</bc><fc:$FF000008>s</fc><fs:12>big</fs>", 0, -1,
                 "<span style=\"color:#ff0000\">r</span><span style=\"background-color:#ffff00\">y</span>s"
                 "<span style=\"font-size:12pt\">big</span>"},
        HtmlCase{"go <a>here <b>now</b></a>!", 0, -1, "go <a><span style=\"color:#0000ff\">here now</span></a>!"},
        HtmlCase{"<a>a</a><a>b</a>", 0, -1,
                 "<a><span style=\"color:#0000ff\">a</span></a><a><span style=\"color:#0000ff\">b</span></a>"},
        HtmlCase{"<a>https://example.org/?a=1&amp;b=\"2\"</a>", 0, -1,
                 "<a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\"><span style=\"color:#0000ff\">"
                 "https://example.org/?a=1&amp;b=&quot;2&quot;</span></a>"},
        HtmlCase{"a &lt;b&gt; &amp;c<br><b>d<br>e</b><t>f", 0, -1,
                 "a &lt;b&gt; &amp;c<br><span style=\"font-weight:bold\">d<br>e</span>\tf"},
        HtmlCase{"\xC3\xA9t\xC3\xA9<dsp>1", 0, -1,
                 "\xC3\xA9t\xC3\xA9\xE2\x80\x87"
                 "1"}));

// System colours (here of a link font) go through the resolver, or take
// the usual desktop values.
TEST_F(LabelTest, HtmlOfNothingIsEmptyAndColoursResolve) {
  kx::TFont Link = Label.LinkFontNormal();
  Link.Color = kx::clHighlight;
  Label.SetLinkFontNormal(Link);
  Label.SetCaption(u"<a>x</a>");
  EXPECT_EQ(Label.HtmlText(1, 1), "");
  EXPECT_EQ(Label.SelectedHtml(), "");
  const std::string Resolved =
      Label.HtmlText(0, 1, [](kx::TColor C) -> std::uint32_t { return C == kx::clHighlight ? 0x123456u : 0u; });
  EXPECT_NE(Resolved.find("<span style=\"color:#123456\">x</span>"), std::string::npos) << Resolved;
  const std::string Default = Label.HtmlText(0, 1);
  EXPECT_NE(Default.find("<span style=\"color:#0078d7\">x</span>"), std::string::npos) << Default;
}

TEST_F(LabelTest, HtmlEscapesFontNamesAndControlCharacters) {
  kx::TFont Font = Label.Font();
  Font.Name = "O'Brien \"Sans\"";
  Label.SetFont(Font);
  Label.SetCaption(std::u16string(u"a\u0001b"));
  const std::string Html = Label.HtmlText(0, Label.TextLength());
  EXPECT_EQ(Html,
            "<span style=\"font-family:'O\\27 Brien &quot;Sans&quot;';font-size:8pt;white-space:pre-wrap\">"
            "a\xEF\xBF\xBD"
            "b</span>");
}

}  // namespace

namespace {

// "Hello world" on line 0, "second line" on line 1 (13 px lower).
class MouseSelection : public LabelTest {
 protected:
  MouseSelection() {
    Label.SetCaption(u"Hello world<br>second <a>line</a>");
    Label.SetSelectable(true);
    Label.OnLinkClicked = [this](kx::TKxLabel&, std::int32_t N, std::u16string) { Clicks.push_back(N); };
    Label.Paint(Canvas);  // gives the link its box
  }
  void Press(int X, int Y, kx::TShiftState Extra = 0) { Label.MouseDown(kx::mbLeft, kx::ssLeft | Extra, X, Y); }
  void Drag(int X, int Y) { Label.MouseMove(kx::ssLeft, X, Y); }
  void Release(int X, int Y) { Label.MouseUp(kx::mbLeft, 0, X, Y); }
  std::string Selected() const { return Ascii(Label.SelectedText()); }
  std::vector<int> Clicks;
};

TEST_F(MouseSelection, DragSelectsByCharacterAcrossLines) {
  Press(8, 5);
  EXPECT_TRUE(Label.Selecting());
  EXPECT_EQ(Selected(), "");
  Drag(20, 18);
  EXPECT_EQ(Selected(), "ello_world\\nsec");
  Drag(-50, 5);  // outside the label: to the start of line 0
  EXPECT_EQ(Selected(), "H");
  EXPECT_EQ(Label.SelectionAnchor(), 1);
  Release(-50, 5);
  EXPECT_FALSE(Label.Selecting());
  Label.MouseMove(0, 20, 18);  // no button: nothing changes
  EXPECT_EQ(Selected(), "H");
  // Shift and a press extend from the anchor.
  Press(66, 5, kx::ssShift);
  EXPECT_EQ(Selected(), "ello_world");
  Release(66, 5);
  // A plain press clears it.
  Press(30, 5);
  EXPECT_FALSE(Label.HasSelection());
}

TEST_F(MouseSelection, DoubleAndTripleClicksSelectWordsAndParagraphs) {
  Press(40, 5, kx::ssDouble);  // on "world"
  EXPECT_EQ(Selected(), "world");
  Drag(8, 18);  // back to "second": whole words on both ends
  EXPECT_EQ(Selected(), "world\\nsecond");
  Release(8, 18);
  Press(29, 5, kx::ssDouble);  // the right half of the "o" of "Hello"
  EXPECT_EQ(Selected(), "Hello");
  Release(29, 5);
  Press(10, 18, kx::ssTriple);
  EXPECT_EQ(Selected(), "second_line");
  Release(10, 18);
}

TEST_F(MouseSelection, LinkClickStaysUnlessADragSelected) {
  // "line" is link 1 at x 42 to 66 on line 1.
  Press(50, 18);
  Drag(51, 18);  // within one character: no drag
  Release(51, 18);
  EXPECT_EQ(Clicks, (std::vector<int>{1}));
  Press(44, 18);
  Drag(60, 18);
  EXPECT_EQ(Selected(), "lin");
  Release(60, 18);
  EXPECT_EQ(Clicks, (std::vector<int>{1}));
}

TEST_F(MouseSelection, CursorIsTheIBeamOverTextAndTheHandOverLinks) {
  Label.MouseMove(0, 10, 5);
  EXPECT_EQ(Host.Cursor, kx::crIBeam);
  Label.MouseMove(0, 50, 18);
  EXPECT_EQ(Host.Cursor, kx::crHandPoint);
  Label.SetSelectable(false);
  Label.MouseMove(0, 10, 5);
  EXPECT_EQ(Host.Cursor, kx::crArrow);
}

}  // namespace
