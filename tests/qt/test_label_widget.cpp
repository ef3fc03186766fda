// SPDX-License-Identifier: MIT
// The label widget on the offscreen platform: what it paints, how it
// answers the mouse, and how Qt's geometry reaches the engine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <string>
#include <utility>
#include <vector>

#include "kxqt/kx_colors.h"
#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;
using kxqttest::CountPixels;
using kxqttest::Grab;
using kxqttest::IsExactly;
using kxqttest::ToQRect;

// The placed item showing Text (the first one, in line order).
const kx::TWordInfo& Item(const TKxLabel& L, std::u16string_view Text) {
  for (const auto& Line : L.Engine().Lines())
    for (const kx::TWordInfo* W : Line->Items)
      if (W->Text == Text) return *W;
  ADD_FAILURE() << "no placed item with that text";
  static const kx::TWordInfo None(u"", 0, 0, 0, kx::clNone, 0);
  return None;
}

QRect Box(const TKxLabel& L, std::u16string_view Text) { return ToQRect(Item(L, Text).Rect); }

int Yellow(const QImage& I, const QRect& R) {
  return CountPixels(I, R, [](QRgb P) { return IsExactly(P, Qt::yellow); });
}

TEST(LabelWidget, BackgroundFillsTheWholeClientAreaInItsColour) {
  TKxLabel L;
  L.SetAutoSizeWidth(false);
  L.SetWidth(37);
  L.SetColor(kx::clLime);
  QImage I = Grab(L);
  ASSERT_EQ(I.size(), QSize(37, L.Height()));
  ASSERT_GT(L.Height(), 0);
  EXPECT_EQ(CountPixels(I, I.rect(), [](QRgb P) { return IsExactly(P, Qt::green); }), 37 * L.Height());

  L.SetColor(kx::clBtnFace);  // a system colour resolves through the palette
  I = Grab(L);
  const QColor Face = L.palette().color(QPalette::Button);
  EXPECT_TRUE(IsExactly(I.pixel(36, L.Height() - 1), Face));
  EXPECT_EQ(CountPixels(I, I.rect(), kxqttest::Not(Face)), 0);
}

TEST(LabelWidget, BackgroundHandlerGetsTheLabelSizeAndReplacesTheFill) {
  TKxLabel L;
  L.SetCaption(u"Hello <a>there</a>");
  L.SetColor(kx::clRed);
  TKxLabel* Sender = nullptr;
  int W = -1, H = -1;
  L.OnPaintBackground = [&](TKxLabel& S, kxqt::TQtCanvas& Canvas, int Width, int Height) {
    Sender = &S;
    W = Width;
    H = Height;
    Canvas.SetBrushColor(kx::clLime);
    Canvas.SetPenColor(kx::clLime);
    Canvas.Rectangle(0, 0, Width, Height);
    QImage Dot(2, 2, QImage::Format_RGB32);
    Dot.fill(Qt::magenta);
    Canvas.Draw(0, 0, Dot);
  };
  QImage I = Grab(L);
  EXPECT_EQ(Sender, &L);
  EXPECT_EQ(W, L.Width());
  EXPECT_EQ(H, L.Height());
  EXPECT_TRUE(IsExactly(I.pixel(0, 0), Qt::magenta));
  EXPECT_TRUE(IsExactly(I.pixel(L.Width() - 1, L.Height() - 1), Qt::green));
  EXPECT_EQ(CountPixels(I, I.rect(), [](QRgb P) { return IsExactly(P, Qt::red); }), 0);

  // A handler that paints nothing: the label fills nothing either.
  L.OnPaintBackground = [](TKxLabel&, kxqt::TQtCanvas&, int, int) {};
  I = Grab(L);
  EXPECT_EQ(CountPixels(I, I.rect(), [](QRgb P) { return IsExactly(P, Qt::red); }), 0);
  EXPECT_GT(CountPixels(I, Box(L, u"there"), kxqttest::IsBluish), 0);  // the text is still drawn
}

TEST(LabelWidget, BackColourFillsBehindTextAndStaysInsideEachBox) {
  // The compressed space shows one space; its stored five spaces must not
  // paint yellow under the "b" that follows.
  TKxLabel L;
  L.SetCompressSpaces(true);
  L.SetCaption(u"<bc:clyellow>Hello     </bc>b");
  const QImage I = Grab(L);
  const QRect Hello = Box(L, u"Hello");
  const QRect Space = Box(L, u"     ");
  const QRect B = Box(L, u"b");
  ASSERT_FALSE(Hello.isEmpty());
  ASSERT_FALSE(Space.isEmpty());
  EXPECT_TRUE(IsExactly(I.pixel(Hello.topLeft()), Qt::yellow));
  EXPECT_GT(Yellow(I, Hello), Hello.width() * Hello.height() / 2);
  EXPECT_EQ(Yellow(I, Space), Space.width() * Space.height());
  EXPECT_EQ(B.left(), Space.right() + 1);
  EXPECT_EQ(Yellow(I, QRect(B.left(), 0, I.width() - B.left(), I.height())), 0);
}

TEST(LabelWidget, LinkTextIsDrawnInTheLinkFontWhateverTagsAreInForce) {
  TKxLabel L;
  L.SetCaption(u"<b><fs:20><fc:clRed><u><a><i>Go</i></a></u></fc></fs></b>");
  const QImage I = Grab(L);
  const kx::TTextExtent Expected = L.Measurer().MeasureLine(u"Go", L.LinkFontNormal());
  const QRect Go = Box(L, u"Go");
  EXPECT_EQ(Go.width(), Expected.Width);
  EXPECT_EQ(Go.height(), Expected.Height);
  EXPECT_GT(CountPixels(I, Go, kxqttest::IsBluish), 3);
  EXPECT_EQ(CountPixels(I, I.rect(), kxqttest::IsReddish), 0);
}

TEST(LabelWidget, HoverDrawsTheWholeLinkInTheHoverFontWithAHandCursor) {
  TKxLabel L;
  L.SetCaption(u"Say <a>hello there</a> now");
  QImage I = Grab(L);  // the paint gives the link rectangles their boxes
  EXPECT_GT(CountPixels(I, Box(L, u"hello"), kxqttest::IsBluish), 3);

  kxqttest::SendMouse(L, QEvent::MouseMove, Box(L, u"there").center());
  EXPECT_TRUE(L.Engine().IsLinkHovered(1));
  EXPECT_EQ(L.cursor().shape(), Qt::PointingHandCursor);
  I = Grab(L);
  const QRect Hello = Box(L, u"hello");
  EXPECT_EQ(CountPixels(I, Hello, kxqttest::IsBluish), 0);
  EXPECT_GT(CountPixels(I, Hello, kxqttest::IsReddish), 3);
  // Underlined: some row of the box is red across (nearly) its whole width.
  int LongestRow = 0;
  for (int Y = Hello.top(); Y <= Hello.bottom(); ++Y)
    LongestRow = std::max(LongestRow, CountPixels(I, QRect(Hello.left(), Y, Hello.width(), 1), kxqttest::IsReddish));
  EXPECT_GE(LongestRow, Hello.width() - 1);
  EXPECT_EQ(CountPixels(I, Box(L, u"Say"), kxqttest::IsReddish), 0);

  kxqttest::SendMouse(L, QEvent::MouseMove, Box(L, u"Say").center());
  EXPECT_FALSE(L.Engine().IsLinkHovered(1));
  EXPECT_EQ(L.cursor().shape(), Qt::ArrowCursor);

  kxqttest::SendMouse(L, QEvent::MouseMove, Box(L, u"hello").center());
  ASSERT_TRUE(L.Engine().IsLinkHovered(1));
  kxqttest::SendLeave(L);
  EXPECT_FALSE(L.Engine().IsLinkHovered(1));
  EXPECT_EQ(L.cursor().shape(), Qt::ArrowCursor);
  I = Grab(L);
  EXPECT_EQ(CountPixels(I, I.rect(), kxqttest::IsReddish), 0);
  EXPECT_GT(CountPixels(I, Box(L, u"hello"), kxqttest::IsBluish), 3);
}

TEST(LabelWidget, ClickNeedsPressAndReleaseOnTheSameLinkRectangle) {
  TKxLabel L;
  L.SetCaption(u"<a>here (1)</a> and <a>two</a>");
  Grab(L);
  std::vector<std::pair<int, QString>> Calls;
  L.OnLinkClicked = [&](TKxLabel& Sender, int Index, QString Text) {
    EXPECT_EQ(&Sender, &L);
    Calls.emplace_back(Index, Text);
  };
  QSignalSpy Links(&L, &TKxLabel::linkClicked);
  QSignalSpy Clicks(&L, &TKxLabel::clicked);

  kxqttest::Click(L, Box(L, u"here").center(), Box(L, u"here").topLeft());
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0], std::make_pair(1, QStringLiteral("here (1)")));
  ASSERT_EQ(Links.count(), 1);
  EXPECT_EQ(Links[0][0].toInt(), 1);
  EXPECT_EQ(Links[0][1].toString(), QStringLiteral("here (1)"));

  // Another word of the same link is another rectangle: nothing.
  kxqttest::Click(L, Box(L, u"here").center(), Box(L, u"(1)").center());
  EXPECT_EQ(Calls.size(), 1u);

  // A right press in between cancels the click.
  const QPoint Two = Box(L, u"two").center();
  kxqttest::SendMouse(L, QEvent::MouseButtonPress, Two, Qt::LeftButton, Qt::LeftButton);
  kxqttest::SendMouse(L, QEvent::MouseButtonPress, Two, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
  kxqttest::SendMouse(L, QEvent::MouseButtonRelease, Two, Qt::LeftButton, Qt::RightButton);
  EXPECT_EQ(Calls.size(), 1u);

  kxqttest::Click(L, Two, Two);
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[1], std::make_pair(2, QStringLiteral("two")));
  EXPECT_EQ(Links.count(), 2);
  EXPECT_EQ(Clicks.count(), 3);  // every left click inside the label
  EXPECT_EQ(L.GetLinkText(1), QStringLiteral("here (1)"));
}

TEST(LabelWidget, AmpersandIsDrawnAsAnAmpersand) {
  TKxLabel L;
  L.SetCaption(u"&&");
  const QImage I = Grab(L);
  const QRect Box2 = Box(L, u"&&");
  const int Half = Box2.width() / 2;
  const int Left = CountPixels(I, QRect(Box2.left(), Box2.top(), Half, Box2.height()), kxqttest::Not(Qt::white));
  const int Right =
      CountPixels(I, QRect(Box2.left() + Half, Box2.top(), Half, Box2.height()), kxqttest::Not(Qt::white));
  EXPECT_GT(Left, 5);
  EXPECT_EQ(Left, Right);
}

TEST(LabelWidget, HugeFontsAndFarTabsPaintOnlyWhatIsVisible) {
  kxqttest::QtMessageLog Log;
  TKxLabel L;
  L.SetCaption(u"<fs:999>W</fs><fs:0>tiny</fs><t:$FFFF>end");
  EXPECT_GE(L.Height(), 1332);
  EXPECT_GE(L.Width(), 65535);
  EXPECT_LE(Box(L, u"tiny").height(), 3);  // size 0 became the smallest size, not Qt's default

  QImage Corner(300, 200, QImage::Format_RGB32);
  Corner.fill(Qt::black);
  L.render(&Corner, QPoint(), QRegion(0, 0, 300, 200));
  EXPECT_GT(CountPixels(Corner, Corner.rect(), [](QRgb P) { return IsExactly(P, Qt::white); }), 0);

  const QRect End = Box(L, u"end");
  QImage Far(End.size(), QImage::Format_RGB32);
  Far.fill(Qt::white);
  L.render(&Far, QPoint(), QRegion(End));
  EXPECT_GT(CountPixels(Far, Far.rect(), kxqttest::Not(Qt::white)), 3);
  for (const std::string& M : Log.Messages()) EXPECT_EQ(M.find("size"), std::string::npos) << M;
}

// A label inside a shown parent, so that Qt delivers geometry changes at once.
struct ShownLabel {
  ShownLabel() {
    Top.resize(500, 400);
    Parent = new QWidget(&Top);
    Parent->setGeometry(0, 0, 400, 300);
    Label = new TKxLabel(Parent);
    Top.show();
  }
  QWidget Top;
  QWidget* Parent = nullptr;
  TKxLabel* Label = nullptr;
};

TEST(LabelWidget, QtResizeFromOutsideReachesTheEngineOnce) {
  ShownLabel S;
  TKxLabel& L = *S.Label;
  L.SetAutoSizeWidth(false);
  L.SetWidth(400);
  L.SetCaption(u"one two three four five six seven eight nine ten eleven twelve");
  const std::size_t LinesBefore = L.Engine().Lines().size();
  int Widths = 0;
  L.OnWidthChanged = [&](TKxLabel&) { ++Widths; };
  QSignalSpy Spy(&L, &TKxLabel::widthChanged);

  L.resize(60, L.height());
  EXPECT_EQ(Widths, 1);
  EXPECT_EQ(Spy.count(), 1);
  EXPECT_EQ(L.Width(), 60);
  EXPECT_GT(L.Engine().Lines().size(), LinesBefore);
  EXPECT_EQ(L.height(), L.Height());  // the new text height was applied

  L.move(7, 9);
  L.resize(60, 5);  // a height change alone does not lay out
  EXPECT_EQ(Widths, 1);
  EXPECT_EQ(L.Left(), 7);
  EXPECT_EQ(L.Top(), 9);
  EXPECT_EQ(L.Height(), 5);
}

TEST(LabelWidget, TheEnginesOwnSizeChangesAreNotFedBack) {
  ShownLabel S;
  TKxLabel& L = *S.Label;
  int Widths = 0, Heights = 0;
  L.OnWidthChanged = [&](TKxLabel&) { ++Widths; };
  L.OnHeightChanged = [&](TKxLabel&) { ++Heights; };
  L.SetCaption(u"Hello<br>world");
  EXPECT_EQ(Widths, 1);  // from the layout alone
  EXPECT_EQ(Heights, 1);
  EXPECT_EQ(L.geometry(), QRect(L.Left(), L.Top(), L.Width(), L.Height()));
  QCoreApplication::processEvents();
  Grab(L);  // the pending layout runs and finds nothing to change
  EXPECT_EQ(Widths, 1);
  EXPECT_EQ(Heights, 1);
}

TEST(LabelWidget, FollowsALayout) {
  QWidget Top;
  auto* Layout = new QVBoxLayout(&Top);
  Layout->setContentsMargins(0, 0, 0, 0);
  auto* L = new TKxLabel;
  L->SetAutoSizeWidth(false);
  L->SetCaption(u"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
  Layout->addWidget(L);
  Layout->addStretch();
  Top.resize(250, 300);
  Top.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(L->Width(), 250);
  EXPECT_EQ(L->geometry().width(), 250);
  for (const auto& Line : L->Engine().Lines()) EXPECT_LE(Line->Width, 250);
  const int Tall = L->Height();

  Top.resize(600, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(L->Width(), 600);
  EXPECT_LT(L->Height(), Tall);
  EXPECT_EQ(L->geometry().height(), L->Height());
}

TEST(LabelWidget, AlignFollowsTheParentsSize) {
  ShownLabel S;
  TKxLabel& L = *S.Label;
  L.SetAutoSizeWidth(false);
  L.SetCaption(u"x");
  L.SetAlign(kxqt::alTop);
  EXPECT_EQ(L.geometry(), QRect(0, 0, 400, L.Height()));
  S.Parent->resize(310, 200);
  EXPECT_EQ(L.Width(), 310);

  L.SetAlign(kxqt::alClient);
  EXPECT_EQ(L.geometry(), QRect(0, 0, 310, 200));
  S.Parent->resize(310, 250);
  EXPECT_EQ(L.Height(), 250);

  L.SetAlign(kxqt::alNone);
  S.Parent->resize(200, 100);
  EXPECT_EQ(L.Width(), 310);
}

TEST(LabelWidget, LoadingDefersTheRebuildToItsEnd) {
  TKxLabel L;
  L.BeginLoading();
  L.SetCaption(u"a <b>b</b>");
  L.SetCompressSpaces(true);
  EXPECT_TRUE(L.Engine().Words().empty());
  L.EndLoading();
  EXPECT_FALSE(L.Engine().Words().empty());
  EXPECT_GT(L.Width(), 0);
  EXPECT_FALSE(L.IsLoading());
}

TEST(LabelWidget, SizeHintIsTheLaidOutSize) {
  TKxLabel L;
  L.SetCaption(u"Hello<br>there");
  EXPECT_EQ(L.sizeHint(), QSize(L.Width(), L.Height()));
  EXPECT_EQ(L.minimumSizeHint(), L.sizeHint());
  EXPECT_EQ(L.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
  L.SetAutoSizeWidth(false);
  EXPECT_EQ(L.minimumSizeHint(), QSize(0, L.Height()));
  EXPECT_EQ(L.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
}

TEST(LabelWidget, CaptionInBothEncodings) {
  TKxLabel L;
  const QString Text = QString::fromUtf8("Gr\xC3\xBCn \xF0\x9F\x98\x80");
  L.SetCaption(Text);
  EXPECT_EQ(L.Caption(), Text);
  EXPECT_EQ(L.CaptionUTF8(), Text.toUtf8());
  L.SetCaptionUTF8(QByteArray("\xC3"));
  EXPECT_EQ(L.Caption(), QStringLiteral("invalid UTF8"));
  EXPECT_EQ(L.CaptionUTF8(), QByteArray("\xC3"));
}

TEST(LabelWidget, ParentColourAndFontFollowTheParent) {
  kxqt::TKxPanel Panel;
  Panel.SetColor(kx::clYellow);
  auto* L = new TKxLabel(&Panel);
  L->SetCaption(u"text");
  EXPECT_TRUE(L->ParentColor());
  EXPECT_EQ(L->Color(), kx::clYellow);
  EXPECT_EQ(L->Font(), Panel.Font());
  Panel.SetColor(kx::clLime);
  EXPECT_EQ(L->Color(), kx::clLime);
  const kx::TFont Big{"DejaVu Sans", 12, kx::fsBold, kx::clBlack, 1};
  Panel.SetFont(Big);
  EXPECT_EQ(L->Font(), Big);
  EXPECT_EQ(Item(*L, u"text").Height, L->Measurer().MeasureLine(u"", Big).Height);
  // Link fonts keep the font the label was made with.
  EXPECT_EQ(L->LinkFontNormal().Name, "Tahoma");

  L->SetColor(kx::clRed);
  EXPECT_FALSE(L->ParentColor());
  Panel.SetColor(kx::clWhite);
  EXPECT_EQ(L->Color(), kx::clRed);
  L->SetParentColor(true);
  EXPECT_EQ(L->Color(), kx::clWhite);

  // Any other parent gives its background colour and its Qt font.
  QWidget Plain;
  QPalette P = Plain.palette();
  P.setColor(QPalette::Window, QColor(10, 20, 30));
  Plain.setPalette(P);
  Plain.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  auto* M = new TKxLabel(&Plain);
  EXPECT_EQ(M->Color(), kxqt::FromQColor(QColor(10, 20, 30)));
  EXPECT_EQ(M->Font().Name, "DejaVu Sans");
  EXPECT_EQ(M->Font().Size, 10);
  Plain.setFont(QFont(QStringLiteral("Tahoma"), 9));
  EXPECT_EQ(M->Font().Name, "Tahoma");
  EXPECT_EQ(M->Font().Size, 9);
}

// Qt's own font property (what Designer's font editor writes) reaches the
// text font on the label and on the panel, colours untouched; a label that
// goes back to ParentFont follows its parent again, not the old Qt font.
TEST(LabelWidget, QtFontPropertySetsTheTextFont) {
  kxqt::TKxPanel Panel;
  Panel.SetFont(kx::TFont{"Tahoma", 8, 0, kx::clNavy, 1});
  auto* L = new TKxLabel(&Panel);
  L->SetCaption(u"text");
  ASSERT_TRUE(L->ParentFont());

  QFont Given(QStringLiteral("DejaVu Sans"), 12);
  Given.setBold(true);
  Given.setUnderline(true);
  L->setFont(Given);
  EXPECT_FALSE(L->ParentFont());
  EXPECT_EQ(L->Font(), (kx::TFont{"DejaVu Sans", 12, kx::fsBold | kx::fsUnderline, kx::clNavy, 1}));
  EXPECT_EQ(Item(*L, u"text").Height, L->Measurer().MeasureLine(u"", L->Font()).Height);

  L->SetParentFont(true);
  EXPECT_EQ(L->Font(), Panel.Font());
  Panel.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
  EXPECT_TRUE(L->ParentFont());
  EXPECT_EQ(L->Font().Size, 14);
  EXPECT_EQ(Panel.Font().Size, 14);
  EXPECT_EQ(Panel.Font().Color, kx::clNavy);  // the panel's own colour stays

  // The panel's own setter keeps its font exactly as given.
  const kx::TFont Exact{"Tahoma", 10, kx::fsItalic, kx::clNavy, 1};
  Panel.SetFont(Exact);
  EXPECT_EQ(Panel.Font(), Exact);
  EXPECT_EQ(L->Font(), Exact);
}

}  // namespace
