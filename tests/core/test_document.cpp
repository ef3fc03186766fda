// SPDX-License-Identifier: MIT
// The markup document shows what a label with the same caption, fonts and
// rules shows, at any width, without a host; copies are independent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxlabel/document.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::Ascii;

// "text[left,top,right,bottom]" of every placed item, lines separated by
// " / ".
std::string Dump(const TLayout& Layout) {
  std::string Out;
  for (const TLineInfo& Line : Layout.Lines()) {
    if (!Out.empty()) Out += " / ";
    for (const TPlacedItem Item : Line.Items)
      Out += (Item.Kind() == TWordKind::Tab ? std::string("<t>") : Ascii(Item.Text())) + kxtest::RectText(Item.Rect()) +
             ' ';
  }
  return Out;
}

std::string Texts(const TRecordingCanvas& Canvas) {
  std::string Out;
  for (const auto& T : Canvas.Texts)
    Out += Ascii(T.Text) + kxtest::RectText(T.Rect) + ":" + std::to_string(T.Font.Size) + ":" +
           std::to_string(T.Font.Style) + ":" + std::to_string(T.Font.Color) + " ";
  return Out;
}

struct DocumentCase {
  const char* Name;
  const char16_t* Markup;
  bool AutoWidth = true;
  std::int32_t Width = 0;
  std::int32_t MaxWidth = 0;
  TAlignment Alignment = taLeftJustify;
  bool Compress = false;
  std::int32_t Hovered = 0;
};

std::ostream& operator<<(std::ostream& S, const DocumentCase& C) { return S << C.Name; }

class DocumentLikeALabel : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentLikeALabel, LaysOutAndPaintsAsTheLabelDoes) {
  const DocumentCase& C = GetParam();
  THeadlessHost Host;
  TKxLabel Label(Host);
  Label.SetAutoSizeWidth(C.AutoWidth);
  if (!C.AutoWidth) Label.SetWidth(C.Width);
  Label.SetMaxWidth(C.MaxWidth);
  Label.SetTextAlignment(C.Alignment);
  Label.SetCompressSpaces(C.Compress);
  Label.SetCaption(C.Markup);
  Label.SetHoveredLink(C.Hovered);
  TRecordingCanvas LabelCanvas;
  for (int I = 0; I < 4; ++I) Label.Paint(LabelCanvas);

  TMarkupDocument Document(C.Markup);
  Document.SetAutoWidth(C.AutoWidth);
  Document.SetWidth(C.Width);
  Document.SetMaxWidth(C.MaxWidth);
  Document.SetAlignment(C.Alignment);
  Document.SetCompressSpaces(C.Compress);
  Document.SetHoveredLink(C.Hovered);
  TFixedMetrics Metrics;

  EXPECT_EQ(Dump(Document.Layout(Metrics)), Dump(Label.Layout()));
  EXPECT_EQ(Document.Size(Metrics), (TTextSize{Label.Width(), Label.Height()}));
  TRecordingCanvas DocumentCanvas;
  Document.Paint(DocumentCanvas, 0, 0, Metrics);
  // The label paints its background first, the document none.
  TRecordingCanvas Last;
  Label.Paint(Last);
  EXPECT_EQ(Texts(DocumentCanvas), Texts(Last));
  EXPECT_TRUE(DocumentCanvas.Rectangles.empty());

  // Every drawn link box reports its link, as the label's hover test does.
  for (const auto& R : Label.LinkRects()) {
    if (!R->Painted) continue;
    EXPECT_EQ(Document.LinkAt(R->Rect.Left + 1, R->Rect.Top + 1, Metrics), R->LinkIndex);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Captions, DocumentLikeALabel,
    ::testing::Values(
        DocumentCase{.Name = "Formats", .Markup = u"<b>bold</b> <fc:clRed>red</fc> <fs:12>big <i>tilted</i></fs>"},
        DocumentCase{.Name = "Wrapped", .Markup = u"one two three four five six", .AutoWidth = false, .Width = 40},
        DocumentCase{
            .Name = "Centred", .Markup = u"one two<br>three", .AutoWidth = false, .Width = 90, .Alignment = taCenter},
        DocumentCase{.Name = "Shortened", .Markup = u"abcdefghijklmnopqrstuvwxyz tail", .MaxWidth = 60},
        DocumentCase{.Name = "Tabs", .Markup = u"<tf:30>aaaa bbbb cccc", .AutoWidth = false, .Width = 60},
        DocumentCase{
            .Name = "Compressed", .Markup = u"  lead   runs  ", .AutoWidth = false, .Width = 50, .Compress = true},
        DocumentCase{.Name = "LinksHovered", .Markup = u"go <a>here</a> or <a>there now</a>", .Hovered = 2},
        DocumentCase{
            .Name = "RightToLeft", .Markup = u"abc \u05E9\u05DC\u05D5\u05DD def", .AutoWidth = false, .Width = 80}));

TEST(MarkupDocument, HeightForWidthIsTheLabelsHeightAtThatWidthAndLeavesTheLayout) {
  TFixedMetrics Metrics;
  TMarkupDocument Document(u"one two three four five six seven");
  const TTextSize Own = Document.Size(Metrics);
  EXPECT_EQ(Own, (TTextSize{198, 13}));
  for (const std::int32_t Width : {0, 30, 60, 100, 500}) {
    SCOPED_TRACE(Width);
    THeadlessHost Host;
    TKxLabel Label(Host);
    Label.SetAutoSizeWidth(false);
    Label.SetWidth(Width);
    Label.SetCaption(Document.Markup());
    EXPECT_EQ(Document.HeightForWidth(Width, Metrics), Label.Height());
  }
  EXPECT_EQ(Document.Size(Metrics), Own);
  EXPECT_EQ(Document.Layout(Metrics).Lines().size(), 1u);
}

TEST(MarkupDocument, PaintsAtAnOffset) {
  TFixedMetrics Metrics;
  TMarkupDocument Document(u"ab <b>cd</b>");
  TRecordingCanvas Canvas;
  Document.Paint(Canvas, 100, 20, Metrics);
  ASSERT_EQ(Canvas.Texts.size(), 3u);
  EXPECT_EQ(Canvas.Texts[0].Rect, (TRect{100, 20, 112, 33}));
  EXPECT_EQ(Canvas.Texts[2].Rect, (TRect{118, 20, 130, 33}));
  EXPECT_EQ(Canvas.Texts[2].Font.Style, fsBold);
}

TEST(MarkupDocument, LinksAreNumberedByTheirTagsAndKeepTheirText) {
  TMarkupDocument Document(u"<a>first link</a> <a></a> <a>x&amp;y</a>");
  EXPECT_EQ(Document.LinkCount(), 3);
  EXPECT_EQ(Ascii(Document.LinkText(1)), "first_link");
  EXPECT_EQ(Document.LinkText(2), u"");
  EXPECT_EQ(Document.LinkText(3), u"x&y");
  EXPECT_EQ(Document.LinkText(4), u"");
  EXPECT_EQ(Document.LinkText(0), u"");
  // A shortened link keeps its whole text.
  TFixedMetrics Metrics;
  Document.SetMaxWidth(30);
  Document.Layout(Metrics);
  EXPECT_EQ(Ascii(Document.LinkText(1)), "first_link");
}

TEST(MarkupDocument, CopiesShareItemsButNotRules) {
  TFixedMetrics Metrics;
  TMarkupDocument A(u"one two three");
  A.Layout(Metrics);
  TMarkupDocument B = A;
  B.SetAutoWidth(false);
  B.SetWidth(30);
  EXPECT_EQ(B.Layout(Metrics).Lines().size(), 3u);
  EXPECT_EQ(A.Layout(Metrics).Lines().size(), 1u);
  B.SetMarkup(u"x");
  EXPECT_EQ(Dump(B.Layout(Metrics)), "x(0,0,6,13) ");
  EXPECT_EQ(A.Markup(), u"one two three");
  EXPECT_EQ(A.Size(Metrics), (TTextSize{78, 13}));
  // Moved from, a document is an empty one.
  TMarkupDocument C = std::move(A);
  EXPECT_EQ(C.Markup(), u"one two three");
  EXPECT_EQ(A.Markup(), u"");
  EXPECT_EQ(A.Size(Metrics), (TTextSize{0, 13}));
}

TEST(MarkupDocument, ChangesLayOutAgainAndUndecodableUtf8ShowsAsInALabel) {
  TFixedMetrics Metrics;
  TMarkupDocument Document;
  Document.SetMarkupUTF8("\xC3");
  EXPECT_EQ(Document.Markup(), kInvalidUtf8Caption);
  Document.SetMarkupUTF8("caf\xC3\xA9");
  EXPECT_EQ(Document.Size(Metrics), (TTextSize{24, 13}));
  TFont Big = Document.Font();
  Big.Size = 16;
  Document.SetFont(Big);
  EXPECT_EQ(Document.Size(Metrics), (TTextSize{48, 26}));
  const std::int64_t Calls = Metrics.Calls;
  Document.Size(Metrics);
  Document.Layout(Metrics);
  EXPECT_EQ(Metrics.Calls, Calls);  // nothing changed: nothing measured
}

}  // namespace
