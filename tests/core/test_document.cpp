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

// Lines that do not wrap and are cut at MaxWidth, as a one-line cell of an
// item view shows them (6 pixels a character, "..." 18).
TEST(MarkupDocument, ElidedLinesEndInAnEllipsisAtTheMaximumWidth) {
  struct Case {
    const char* Name;
    const char16_t* Markup;
    std::int32_t MaxWidth;
    const char* Laid;
  };
  const Case Cases[] = {
      {"fits: unchanged", u"alpha beta", 60, "alpha(0,0,30,13) _(30,0,36,13) beta(36,0,60,13) "},
      // The space after "beta" overflows: "beta" takes the "..." and keeps
      // what room is left.
      {"cut after a space", u"alpha beta gamma", 60, "alpha(0,0,30,13) _(30,0,36,13) b...(36,0,60,13) "},
      {"one long word", u"alphabetagamma", 60, "alphabe...(0,0,60,13) "},
      // No room for "..." after the space: the word before takes it.
      {"no room at the cut", u"abcdefg hijk", 50, "abcde...(0,0,48,13) "},
      {"each line of its own", u"short<br>a very long line", 60,
       "short(0,0,30,13)  / a(0,13,6,26) _(6,13,12,26) very(12,13,36,26) _(36,13,42,26) ...(42,13,60,26) "},
      // Narrower than "...": the first word shows it alone.
      {"nothing fits", u"alpha beta", 10, "...(0,0,18,13) "},
  };
  TFixedMetrics Metrics;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMarkupDocument Document(C.Markup);
    Document.SetMaxWidth(C.MaxWidth);
    Document.SetElideLines(true);
    EXPECT_EQ(Dump(Document.Layout(Metrics)), C.Laid);
  }
  // The width is MaxWidth at most; heights for widths still wrap; the
  // markup and the link texts stay whole; a cut link is hovered where it
  // shows.
  TMarkupDocument Document(u"go <a>somewhere far</a> now");
  Document.SetMaxWidth(60);
  Document.SetElideLines(true);
  EXPECT_EQ(Document.Size(Metrics), (TTextSize{60, 13}));
  EXPECT_EQ(Document.HeightForWidth(60, Metrics), 39);
  EXPECT_EQ(Ascii(Document.LinkText(1)), "somewhere_far");
  EXPECT_EQ(Document.LinkAt(55, 5, Metrics), 1);
  Document.SetElideLines(false);
  EXPECT_EQ(Document.Size(Metrics), (TTextSize{54, 39}));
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

// A size limit stops the layout as soon as a side is known to pass it, so a
// huge text costs a limit's worth of measuring; a text within it gets its
// whole size.
struct SizeLimitCase {
  const char* Name;
  std::u16string Markup;
  bool AutoWidth;
  std::int32_t Width;
  std::int32_t MaxWidth;
  bool Beyond;  // a side is returned beyond the limit
};

std::u16string Repeated(std::u16string_view Piece, int Count) {
  std::u16string Out;
  for (int I = 0; I < Count; ++I) Out += Piece;
  return Out;
}

TEST(MarkupDocument, SizeUpToStopsOnceASideIsBeyondTheLimit) {
  constexpr std::int32_t kLimit = 1000;
  const SizeLimitCase Cases[] = {
      {"one long line", Repeated(u"ab ", 100000), true, 0, 0, true},
      {"many lines", Repeated(u"x<br>", 100000), true, 0, 0, true},
      {"wrapped at a fixed width", Repeated(u"ab ", 100000), false, 50, 0, true},
      {"wrapped at a maximum width equal to the limit", Repeated(u"ab ", 100000), true, 0, kLimit, true},
      {"a wide line with its width given", Repeated(u"ab", 5000), false, 50, 0, false},
      {"within the limit", Repeated(u"ab <b>cd</b><br>", 20), true, 0, 0, false},
      {"just within, as wide as the limit", u"<t:1000>", true, 0, 0, false},
  };
  for (const SizeLimitCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMarkupDocument Document(C.Markup);
    Document.SetAutoWidth(C.AutoWidth);
    Document.SetWidth(C.Width);
    Document.SetMaxWidth(C.MaxWidth);
    TFixedMetrics Metrics;
    const TTextSize Got = Document.SizeUpTo(kLimit, Metrics);
    const std::int64_t Asked = Metrics.Asked;
    if (C.Beyond) {
      EXPECT_TRUE(Got.Width > kLimit || Got.Height > kLimit) << Got.Width << " x " << Got.Height;
      EXPECT_LT(Asked, 2000);
    } else {
      EXPECT_EQ(Got, Document.Size(Metrics));
    }
  }
}
