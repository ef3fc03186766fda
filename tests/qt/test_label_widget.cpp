// SPDX-License-Identifier: MIT
// The label widget on the offscreen platform: what it paints, how it
// answers the mouse, and how Qt's geometry reaches the engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <functional>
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
kx::TItemBox Item(const TKxLabel& L, std::u16string_view Text) {
  for (const auto& Line : kxqttest::EngineOf(L).Lines())
    for (const kx::TPlacedItem W : Line.Items)
      if (W.Text() == Text) return W.Box();
  ADD_FAILURE() << "no placed item with that text";
  return kx::TItemBox{};
}

// The box in the layout of this moment. Hovering or a new caption can move words, so the tests ask
// again after such a step.
QRect Box(const TKxLabel& L, std::u16string_view Text) { return ToQRect(Item(L, Text).Rect()); }

// Counts pure yellow alone: the blended pixels at the edges of smoothed glyphs are left out.
int Yellow(const QImage& I, const QRect& R) {
  return CountPixels(I, R, [](QRgb P) { return IsExactly(P, Qt::yellow); });
}

TEST(LabelWidget, BackgroundFillsTheWholeClientAreaInItsColour) {
  TKxLabel L;
  // With auto width on, the label would take its width from the text and not keep the 37 pixels
  // given below.
  L.setAutoSizeWidth(false);
  L.resize(37, L.height());
  L.setColor(Qt::green);
  QImage I = Grab(L);
  ASSERT_EQ(I.size(), QSize(37, L.height()));
  ASSERT_GT(L.height(), 0);
  // Every pixel must match, 37 for each row, so a gap at any edge fails the test.
  EXPECT_EQ(CountPixels(I, I.rect(), [](QRgb P) { return IsExactly(P, Qt::green); }), 37 * L.height());

  const QColor Face = L.palette().color(QPalette::Button);
  L.setColor(Face);
  I = Grab(L);
  EXPECT_TRUE(IsExactly(I.pixel(36, L.height() - 1), Face));
  EXPECT_EQ(CountPixels(I, I.rect(), kxqttest::Not(Face)), 0);
}

// A label whose engine draws nothing (hidden, grabbed all the same) shows
// the palette's ground, not what the label painted before it left in the
// paint buffers.
TEST(LabelWidget, APaintThatDrawsNothingShowsTheGround) {
  TKxLabel Shown;
  Shown.setAutoSizeWidth(false);
  Shown.setColor(Qt::red);
  Shown.setCaption(QStringLiteral("<fs:20><b>Red words</b></fs>"));
  Shown.resize(120, 40);
  EXPECT_GT(CountPixels(Grab(Shown), Shown.rect(), [](QRgb P) { return IsExactly(P, Qt::red); }), 0);

  TKxLabel Hidden;
  Hidden.setAutoSizeWidth(false);
  Hidden.setColor(Qt::green);
  Hidden.resize(120, Hidden.height());
  Hidden.hide();
  QPalette Palette = Hidden.palette();
  Palette.setColor(Hidden.backgroundRole(), Qt::blue);
  Hidden.setPalette(Palette);
  const QImage I = Grab(Hidden);
  ASSERT_EQ(I.size(), QSize(120, Hidden.height()));
  EXPECT_EQ(CountPixels(I, I.rect(), [](QRgb P) { return IsExactly(P, Qt::blue); }), I.width() * I.height());
}

// The label tells Qt it paints every pixel of its area (so Qt paints no
// parent under it) only while its paint starts from an opaque ground and no
// background handler may draw transparency: handlers connected or not,
// however they go, palettes and style sheets with a transparent ground.
TEST(LabelWidget, ClaimsToBeOpaqueOnlyWhileEveryPixelIsItsOwn) {
  QWidget Window;
  auto* L = new TKxLabel(&Window);
  L->setCaption(QStringLiteral("Over the window"));
  const auto Opaque = [L] { return L->testAttribute(Qt::WA_OpaquePaintEvent); };
  // Following the window's colour, it lets the window show through; a
  // colour of its own it paints.
  EXPECT_FALSE(Opaque());
  L->setColor(Qt::white);
  EXPECT_TRUE(Opaque());
  auto Handler = QObject::connect(L, &TKxLabel::paintBackground, [](QPainter*, int, int) {});
  EXPECT_FALSE(Opaque());
  QObject::disconnect(Handler);
  EXPECT_TRUE(Opaque());
  QObject::connect(L, &TKxLabel::paintBackground, [](QPainter*, int, int) {});
  QObject::connect(L, &TKxLabel::paintBackground, [](QPainter*, int, int) {});
  EXPECT_FALSE(Opaque());
  QObject::disconnect(L, nullptr, nullptr, nullptr);  // every connection at once
  QCoreApplication::processEvents();
  EXPECT_TRUE(Opaque());

  QPalette Palette = L->palette();
  Palette.setColor(QPalette::Inactive, L->backgroundRole(), QColor(0, 0, 0, 0));
  L->setPalette(Palette);
  EXPECT_FALSE(Opaque());
  L->setPalette(QPalette());
  EXPECT_TRUE(Opaque());
  L->setStyleSheet(QStringLiteral("background: transparent"));
  L->ensurePolished();
  EXPECT_FALSE(Opaque());
  L->setStyleSheet(QString());
  L->ensurePolished();
  EXPECT_TRUE(Opaque());

  // Shown over a red window: none of the window shows through; following
  // the window's colour again, the window is all around the text.
  Window.setAutoFillBackground(true);
  Window.setPalette(QPalette(Qt::red));
  L->setColor(Qt::white);
  Window.resize(200, 60);
  const auto Red = [&] {
    return CountPixels(Grab(Window), L->geometry(), [](QRgb P) { return IsExactly(P, Qt::red); });
  };
  EXPECT_EQ(Red(), 0);
  L->setParentColor(true);
  EXPECT_FALSE(Opaque());
  EXPECT_GT(Red(), L->width() * L->height() / 2);
}

// resetColor (Designer's reset arrow) gives back what a new label has: the
// parent's colour, or without a parent the window system colour, which
// follows palette changes again.
TEST(LabelWidget, ResetColorFollowsThePaletteAgain) {
  // Fresh never gets a colour of its own and serves as the measure for what L must return to.
  TKxLabel Fresh, L;
  L.setColor(Qt::red);
  QSignalSpy Changed(&L, &TKxLabel::colorChanged);
  L.resetColor();
  EXPECT_EQ(Changed.count(), 1);
  EXPECT_EQ(L.color(), Fresh.color());
  EXPECT_TRUE(L.parentColor());

  QPalette P = L.palette();
  // All three roles get the same colour, so the check holds whichever of them the label reads.
  for (QPalette::ColorRole Role : {QPalette::Base, QPalette::Window, QPalette::Button})
    P.setColor(Role, QColor(1, 2, 3));
  L.setPalette(P);
  Fresh.setPalette(P);
  EXPECT_EQ(L.color(), Fresh.color());
  EXPECT_EQ(L.color(), QColor(1, 2, 3));
  EXPECT_EQ(QImage(Grab(L)).pixelColor(0, 0), QColor(1, 2, 3));

  kxqt::TKxPanel Panel;
  Panel.setColor(Qt::yellow);
  auto* Child = new TKxLabel(&Panel);
  Child->setColor(Qt::red);
  Child->resetColor();
  EXPECT_TRUE(Child->parentColor());
  EXPECT_EQ(Child->color(), QColor(Qt::yellow));
}

TEST(LabelWidget, BackgroundHandlerGetsTheLabelSizeAndReplacesTheFill) {
  TKxLabel L;
  L.setCaption(QStringLiteral("Hello <a>there</a>"));
  L.setColor(Qt::red);
  int W = -1, H = -1;
  auto Handler = QObject::connect(&L, &TKxLabel::paintBackground, [&](QPainter* Painter, int Width, int Height) {
    W = Width;
    H = Height;
    Painter->fillRect(0, 0, Width, Height, Qt::green);
    QImage Dot(2, 2, QImage::Format_RGB32);
    Dot.fill(Qt::magenta);
    Painter->drawImage(0, 0, Dot);
    // What the handler leaves in the painter does not reach the text.
    Painter->setPen(Qt::red);
    // Pen, font and shift are left changed on purpose. If they reached the text, it would come out
    // red, large and moved.
    Painter->setFont(QFont(QStringLiteral("DejaVu Sans"), 30));
    Painter->translate(5, 5);
  });
  QImage I = Grab(L);
  EXPECT_EQ(W, L.width());
  EXPECT_EQ(H, L.height());
  EXPECT_TRUE(IsExactly(I.pixel(0, 0), Qt::magenta));
  EXPECT_TRUE(IsExactly(I.pixel(L.width() - 1, L.height() - 1), Qt::green));
  // Red is both the label's own colour and the pen left behind, so a count of zero rules out the
  // normal fill as well as a leaked pen.
  EXPECT_EQ(CountPixels(I, I.rect(), [](QRgb P) { return IsExactly(P, Qt::red); }), 0);

  // A handler that paints nothing: the label fills nothing either.
  QObject::disconnect(Handler);
  // An empty slot is enough: being connected is what replaces the fill, whatever the slot does.
  // The first handler had to be disconnected, or it would still paint green.
  QObject::connect(&L, &TKxLabel::paintBackground, [](QPainter*, int, int) {});
  I = Grab(L);
  EXPECT_EQ(CountPixels(I, I.rect(), [](QRgb P) { return IsExactly(P, Qt::red); }), 0);
  EXPECT_GT(CountPixels(I, Box(L, u"there"), kxqttest::IsBluish), 0);  // the text is still drawn
}

// A label that covers its area with its own colour is built in an opaque
// paint buffer, one with a background handler in one with alpha: the same
// picture either way.
TEST(LabelWidget, OpaqueAndBlendedPaintBuffersGiveTheSamePicture) {
  const QString Caption = QStringLiteral(
      "Plain, <b>bold</b>, <i>italic fff</i>, <u>underlined</u>, <fc:clRed>red</fc> "
      "<bc:clYellow>on yellow</bc> <bc:clHighlight>highlight</bc>, <a>a link</a>, <fs:30>big</fs> "
      "<fs:60>Wg</fs> and <a>another</a>.");
  const auto Picture = [&](bool Handler) {
    TKxLabel L;
    L.setAutoSizeWidth(false);
    L.resize(260, L.height());
    L.setColor(QColor(250, 245, 230));
    L.setSelectable(true);
    L.setCaption(Caption);
    L.setSelection(10, 40);
    if (Handler)
      QObject::connect(&L, &TKxLabel::paintBackground,
                       [](QPainter* P, int W, int H) { P->fillRect(0, 0, W, H, QColor(250, 245, 230)); });
    kxqttest::SendMouse(L, QEvent::MouseMove, Box(L, u"link").center());
    return Grab(L);
  };
  const QImage Opaque = Picture(false);
  EXPECT_GT(CountPixels(Opaque, Opaque.rect(), kxqttest::IsBluish), 0);
  EXPECT_EQ(Opaque, Picture(true));
}

TEST(LabelWidget, BackColourFillsBehindTextAndStaysInsideEachBox) {
  // The compressed space shows one space; its stored five spaces must not
  // paint yellow under the "b" that follows.
  TKxLabel L;
  L.setCompressSpaces(true);
  L.setCaption(QStringLiteral("<bc:clyellow>Hello     </bc>b"));
  const QImage I = Grab(L);
  const QRect Hello = Box(L, u"Hello");
  const QRect Space = Box(L, u"     ");
  const QRect B = Box(L, u"b");
  ASSERT_FALSE(Hello.isEmpty());
  ASSERT_FALSE(Space.isEmpty());
  EXPECT_TRUE(IsExactly(I.pixel(Hello.topLeft()), Qt::yellow));
  // The glyphs cover part of the box, so just over half of it is asked to be yellow.
  EXPECT_GT(Yellow(I, Hello), Hello.width() * Hello.height() / 2);
  // A space has no glyph, so its whole box must be yellow, width times height pixels.
  EXPECT_EQ(Yellow(I, Space), Space.width() * Space.height());
  // QRect::right() is left + width - 1, so + 1 gives the first column after the space: "b" follows
  // with no gap and no overlap.
  EXPECT_EQ(B.left(), Space.right() + 1);
  EXPECT_EQ(Yellow(I, QRect(B.left(), 0, I.width() - B.left(), I.height())), 0);
}

TEST(LabelWidget, LinkTextIsDrawnInTheLinkFontWhateverTagsAreInForce) {
  TKxLabel L;
  L.setCaption(QStringLiteral("<b><fs:20><fc:clRed><u><a><i>Go</i></a></u></fc></fs></b>"));
  const QImage I = Grab(L);
  // Measured in the link font alone. If the bold, the size 20 or the italics of the tags had any
  // effect on the link, the box would differ from this size.
  const kx::TTextExtent Expected = kxqttest::MeasurerOf(L).MeasureLine(u"Go", kxqttest::EngineOf(L).LinkFontNormal());
  const QRect Go = Box(L, u"Go");
  EXPECT_EQ(Go.width(), Expected.Width);
  EXPECT_EQ(Go.height(), Expected.Height);
  EXPECT_GT(CountPixels(I, Go, kxqttest::IsBluish), 3);
  EXPECT_EQ(CountPixels(I, I.rect(), kxqttest::IsReddish), 0);
}

TEST(LabelWidget, HoverDrawsTheWholeLinkInTheHoverFontWithAHandCursor) {
  TKxLabel L;
  L.setCaption(QStringLiteral("Say <a>hello there</a> now"));
  QImage I = Grab(L);  // the paint gives the link rectangles their boxes
  EXPECT_GT(CountPixels(I, Box(L, u"hello"), kxqttest::IsBluish), 3);

  // The mouse goes over "there" while the pixels are checked on "hello": the two words are one
  // link and must change together.
  kxqttest::SendMouse(L, QEvent::MouseMove, Box(L, u"there").center());
  EXPECT_TRUE(kxqttest::EngineOf(L).IsLinkHovered(1));
  EXPECT_EQ(L.cursor().shape(), Qt::PointingHandCursor);
  I = Grab(L);
  // Taken again after the paint, as the hover font may give the word another size.
  const QRect Hello = Box(L, u"hello");
  EXPECT_EQ(CountPixels(I, Hello, kxqttest::IsBluish), 0);
  EXPECT_GT(CountPixels(I, Hello, kxqttest::IsReddish), 3);
  // Underlined: some row of the box is red across (nearly) its whole width.
  int LongestRow = 0;
  for (int Y = Hello.top(); Y <= Hello.bottom(); ++Y)
    LongestRow = std::max(LongestRow, CountPixels(I, QRect(Hello.left(), Y, Hello.width(), 1), kxqttest::IsReddish));
  // No row through the letters of "hello" is filled from side to side, so a red run this long has
  // to be the underline. One pixel is allowed for the edge.
  EXPECT_GE(LongestRow, Hello.width() - 1);
  EXPECT_EQ(CountPixels(I, Box(L, u"Say"), kxqttest::IsReddish), 0);

  kxqttest::SendMouse(L, QEvent::MouseMove, Box(L, u"Say").center());
  EXPECT_FALSE(kxqttest::EngineOf(L).IsLinkHovered(1));
  EXPECT_EQ(L.cursor().shape(), Qt::ArrowCursor);

  kxqttest::SendMouse(L, QEvent::MouseMove, Box(L, u"hello").center());
  ASSERT_TRUE(kxqttest::EngineOf(L).IsLinkHovered(1));
  // Here the mouse leaves straight from the link, with no move to other text first, so the leave
  // event alone must end the hover.
  kxqttest::SendLeave(L);
  EXPECT_FALSE(kxqttest::EngineOf(L).IsLinkHovered(1));
  EXPECT_EQ(L.cursor().shape(), Qt::ArrowCursor);
  I = Grab(L);
  EXPECT_EQ(CountPixels(I, I.rect(), kxqttest::IsReddish), 0);
  EXPECT_GT(CountPixels(I, Box(L, u"hello"), kxqttest::IsBluish), 3);
}

TEST(LabelWidget, ClickNeedsPressAndReleaseOnTheSameLinkRectangle) {
  TKxLabel L;
  // Links are numbered from 1 in the order of the text. The first has two words and so two
  // rectangles, which the second click below needs.
  L.setCaption(QStringLiteral("<a>here (1)</a> and <a>two</a>"));
  Grab(L);
  std::vector<std::pair<int, QString>> Calls;
  QObject::connect(&L, &TKxLabel::linkClicked,
                   [&](int Index, const QString& Text) { Calls.emplace_back(Index, Text); });
  QSignalSpy Links(&L, &TKxLabel::linkClicked);
  QSignalSpy Clicks(&L, &TKxLabel::clicked);

  // Press and release differ in position but lie in the same box, which is enough for a click.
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
  // The left button is released on the link where it was pressed, with the right one still held;
  // neither linkClicked nor clicked may come from it.
  kxqttest::SendMouse(L, QEvent::MouseButtonRelease, Two, Qt::LeftButton, Qt::RightButton);
  EXPECT_EQ(Calls.size(), 1u);

  kxqttest::Click(L, Two, Two);
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[1], std::make_pair(2, QStringLiteral("two")));
  EXPECT_EQ(Links.count(), 2);
  // One from the click on "here", one from the press on "here" released on "(1)", which clicks the
  // label but no link, and one from "two". The cancelled press adds none.
  EXPECT_EQ(Clicks.count(), 3);  // every left click inside the label
  EXPECT_EQ(L.linkText(1), QStringLiteral("here (1)"));
}

// Every mouse event reaches the label's signals, in the order the events
// and the label's own handling give.
TEST(LabelWidget, MouseAndLinkSignalsInOrder) {
  TKxLabel L;
  L.setCaption(QStringLiteral("Say <a>hello there</a> now"));
  Grab(L);
  std::vector<std::string> Log;
  auto Text = [](const QString& S) { return S.toStdString(); };
  QObject::connect(&L, qOverload<int, const QString&>(&TKxLabel::linkHovered),
                   [&](int N, const QString& T) { Log.push_back("hovered " + std::to_string(N) + " " + Text(T)); });
  QObject::connect(&L, &TKxLabel::linkClicked,
                   [&](int N, const QString& T) { Log.push_back("link " + std::to_string(N) + " " + Text(T)); });
  QObject::connect(&L, &TKxLabel::linkActivated, [&](const QString& T) { Log.push_back("activated " + Text(T)); });
  QObject::connect(&L, &TKxLabel::clicked, [&] { Log.push_back("clicked"); });
  QObject::connect(&L, &TKxLabel::mouseDown, [&](Qt::MouseButton B, Qt::KeyboardModifiers, const QPoint& P) {
    Log.push_back("down " + std::to_string(int(B)) + " at " + std::to_string(P.x()));
  });
  QObject::connect(&L, &TKxLabel::mouseUp, [&](Qt::MouseButton B, Qt::KeyboardModifiers, const QPoint&) {
    Log.push_back("up " + std::to_string(int(B)));
  });
  QObject::connect(&L, &TKxLabel::mouseMove,
                   [&](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint&) { Log.push_back("move"); });

  const QPoint Hello = Box(L, u"hello").center();
  kxqttest::SendMouse(L, QEvent::MouseMove, Hello);
  kxqttest::SendMouse(L, QEvent::MouseMove, Box(L, u"there").center());  // the same link
  kxqttest::Click(L, Hello, Hello);
  kxqttest::SendMouse(L, QEvent::MouseMove, Box(L, u"Say").center());
  kxqttest::SendMouse(L, QEvent::MouseMove, Hello);
  kxqttest::SendLeave(L);
  kxqttest::SendMouse(L, QEvent::MouseButtonPress, Box(L, u"now").center(), Qt::RightButton, Qt::RightButton);
  const std::vector<std::string> Expected = {
      "hovered 1 hello there",
      "move",
      "move",
      "down 1 at " + std::to_string(Hello.x()),
      "clicked",
      "link 1 hello there",
      "activated hello there",
      "up 1",
      "hovered 0 ",
      "move",
      "hovered 1 hello there",
      "move",
      "hovered 0 ",
      "down 2 at " + std::to_string(Box(L, u"now").center().x()),
  };
  EXPECT_EQ(Log, Expected);
}

TEST(LabelWidget, AmpersandIsDrawnAsAnAmpersand) {
  TKxLabel L;
  L.setCaption(QStringLiteral("&&"));
  const QImage I = Grab(L);
  const QRect Box2 = Box(L, u"&&");
  const int Half = Box2.width() / 2;
  const int Left = CountPixels(I, QRect(Box2.left(), Box2.top(), Half, Box2.height()), kxqttest::Not(Qt::white));
  const int Right =
      CountPixels(I, QRect(Box2.left() + Half, Box2.top(), Half, Box2.height()), kxqttest::Not(Qt::white));
  EXPECT_GT(Left, 5);
  // Two equal characters must leave equal marks in both halves. Were "&&" treated as a shortcut
  // marker, as Qt does in button texts, one of them would be missing.
  EXPECT_EQ(Left, Right);
}

TEST(LabelWidget, HugeFontsAndFarTabsPaintOnlyWhatIsVisible) {
  kxqttest::QtMessageLog Log;
  TKxLabel L;
  L.setCaption(QStringLiteral("<fs:999>W</fs><fs:0>tiny</fs><t:$FFFF>end"));
  // 999 points at 96 dots per inch are 999 * 96 / 72 = 1332 pixels. The tab to $FFFF puts "end" at
  // 65535 or beyond, which gives the least width.
  EXPECT_GE(L.height(), 1332);
  EXPECT_GE(L.width(), 65535);
  EXPECT_LE(Box(L, u"tiny").height(), 3);  // size 0 became the smallest size, not Qt's default

  // The whole label would need more than 65535 x 1332 pixels of 4 bytes, some 349 MB, so the test
  // renders two small parts of it.
  QImage Corner(300, 200, QImage::Format_RGB32);
  // Black beforehand, so the white pixels counted below must come from the label's own paint.
  Corner.fill(Qt::black);
  L.render(&Corner, QPoint(), QRegion(0, 0, 300, 200));
  EXPECT_GT(CountPixels(Corner, Corner.rect(), [](QRgb P) { return IsExactly(P, Qt::white); }), 0);

  const QRect End = Box(L, u"end");
  QImage Far(End.size(), QImage::Format_RGB32);
  Far.fill(Qt::white);
  L.render(&Far, QPoint(), QRegion(End));
  EXPECT_GT(CountPixels(Far, Far.rect(), kxqttest::Not(Qt::white)), 3);
  // Qt warns about a font size of zero or less with a message that contains "size"; none may have
  // been logged for the <fs:0> text.
  for (const std::string& M : Log.Messages()) EXPECT_EQ(M.find("size"), std::string::npos) << M;
}

// A label inside a shown parent, so that Qt delivers geometry changes at once.
struct ShownLabel {
  // Parent sits between the window and the label so that a test can resize it on its own. Qt holds
  // back resize events of hidden widgets until they are shown, so Top must be shown before a test
  // counts signals.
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
  L.setAutoSizeWidth(false);
  L.resize(400, L.height());
  L.setCaption(QStringLiteral("one two three four five six seven eight nine ten eleven twelve"));
  const std::size_t LinesBefore = kxqttest::EngineOf(L).Lines().size();
  int Widths = 0;
  QObject::connect(&L, &TKxLabel::widthChanged, [&] { ++Widths; });

  // The narrower width wraps the text into more lines, and the layout then sets a new height from
  // inside this resize. That second size change must not count as another change of width.
  L.resize(60, L.height());
  EXPECT_EQ(Widths, 1);
  EXPECT_EQ(L.width(), 60);
  EXPECT_GT(kxqttest::EngineOf(L).Lines().size(), LinesBefore);
  EXPECT_EQ(L.height(), kxqttest::EngineOf(L).TextHeight());  // the new text height was applied

  L.move(7, 9);
  L.resize(60, 5);  // a height change alone does not lay out
  EXPECT_EQ(Widths, 1);
  EXPECT_EQ(L.x(), 7);
  EXPECT_EQ(L.y(), 9);
  // The height given from outside stays at 5 although the text needs more, because the width is
  // the same and no new layout replaces it.
  EXPECT_EQ(L.height(), 5);
}

// Qt tells a hidden label of a new geometry only when it is shown; input
// that lays the text out before that (a hover in a larger font, keys on
// its links) must take that geometry first, not put back the one before.
TEST(LabelWidget, AGeometryGivenWhileHiddenSurvivesInputThatLaysOut) {
  struct TInput {
    const char* Name;
    std::function<void(TKxLabel&)> Send;
  };
  const TInput Inputs[] = {
      {"hover", [](TKxLabel& L) { kxqttest::SendMouse(L, QEvent::MouseMove, QPoint(3, 3)); }},
      {"leave",
       [](TKxLabel& L) {
         QEvent Leave(QEvent::Leave);
         QApplication::sendEvent(&L, &Leave);
       }},
      {"tab onto the links",
       [](TKxLabel& L) {
         QKeyEvent Tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
         QApplication::sendEvent(&L, &Tab);
       }},
  };
  for (const TInput& I : Inputs) {
    SCOPED_TRACE(I.Name);
    QWidget Window;
    Window.resize(400, 300);
    auto* L = new TKxLabel(&Window);
    L->setAutoSizeWidth(false);
    L->setKeyboardLinks(true);
    QFont Big = L->font();
    Big.setPointSize(20);
    L->setLinkFontHover(Big);
    L->setCaption(QStringLiteral("<a>one two three</a> four five six seven eight nine ten"));
    L->resize(340, L->height());
    Window.show();
    Grab(*L);
    Window.hide();
    L->resize(150, 40);  // Qt keeps it until the label is shown
    I.Send(*L);
    Window.show();
    Grab(*L);
    EXPECT_EQ(L->width(), 150);
    EXPECT_EQ(L->height(), L->heightForWidth(150));
  }
}

TEST(LabelWidget, TheEnginesOwnSizeChangesAreNotFedBack) {
  ShownLabel S;
  TKxLabel& L = *S.Label;
  int Widths = 0, Heights = 0;
  QObject::connect(&L, &TKxLabel::widthChanged, [&] { ++Widths; });
  QObject::connect(&L, &TKxLabel::heightChanged, [&] { ++Heights; });
  L.setCaption(QStringLiteral("Hello<br>world"));
  EXPECT_EQ(Widths, 1);  // from the layout alone
  EXPECT_EQ(Heights, 1);
  const kx::TBounds B = kxqttest::EngineOf(L).Bounds();
  // Widget and engine must agree on the whole rectangle, position included, after a size change
  // that started in the engine.
  EXPECT_EQ(L.geometry(), QRect(B.Left, B.Top, B.Width, B.Height));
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
  L->setAutoSizeWidth(false);
  L->setCaption(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu"));
  Layout->addWidget(L);
  Layout->addStretch();
  Top.resize(250, 300);
  Top.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(L->width(), 250);
  EXPECT_EQ(L->geometry().width(), 250);
  for (const auto& Line : kxqttest::EngineOf(*L).Lines()) EXPECT_LE(Line.Width, 250);
  const int Tall = L->height();

  Top.resize(600, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(L->width(), 600);
  EXPECT_LT(L->height(), Tall);
  EXPECT_EQ(L->geometry().height(), L->height());
}

TEST(LabelWidget, AlignFollowsTheParentsSize) {
  ShownLabel S;
  TKxLabel& L = *S.Label;
  L.setAutoSizeWidth(false);
  L.setCaption(QStringLiteral("x"));
  L.setAlign(kxqt::TKxLabel::AlignTop);
  // Aligned to the top, the label takes the parent's width of 400 and its upper left corner, and
  // keeps its own height.
  EXPECT_EQ(L.geometry(), QRect(0, 0, 400, L.height()));
  S.Parent->resize(310, 200);
  EXPECT_EQ(L.width(), 310);

  L.setAlign(kxqt::TKxLabel::AlignClient);
  EXPECT_EQ(L.geometry(), QRect(0, 0, 310, 200));
  S.Parent->resize(310, 250);
  EXPECT_EQ(L.height(), 250);

  L.setAlign(kxqt::TKxLabel::AlignNone);
  S.Parent->resize(200, 100);
  // Without an alignment the label keeps its last size, 310 wide, though the parent is now
  // narrower.
  EXPECT_EQ(L.width(), 310);
}

TEST(LabelWidget, LoadingDefersTheRebuildToItsEnd) {
  TKxLabel L;
  L.beginLoading();
  L.setCaption(QStringLiteral("a <b>b</b>"));
  L.setCompressSpaces(true);
  // Two properties have been set, yet no words exist: the setters store their values and
  // endLoading builds from all of them together.
  EXPECT_TRUE(kxqttest::EngineOf(L).Words().empty());
  L.endLoading();
  EXPECT_FALSE(kxqttest::EngineOf(L).Words().empty());
  EXPECT_GT(L.width(), 0);
  EXPECT_FALSE(L.isLoading());
}

TEST(LabelWidget, CaptionInBothEncodings) {
  TKxLabel L;
  // The u with two dots takes two bytes in UTF-8, and the emoji takes four, which become a
  // surrogate pair in the QString, so both kinds of conversion are covered.
  const QString Text = QString::fromUtf8("Gr\xC3\xBCn \xF0\x9F\x98\x80");
  L.setCaption(Text);
  EXPECT_EQ(L.caption(), Text);
  EXPECT_EQ(L.captionUTF8(), Text.toUtf8());
  // A lead byte without its second byte is not valid UTF-8. The caption shows a message instead,
  // while captionUTF8 still returns the bytes as given.
  L.setCaptionUTF8(QByteArray("\xC3"));
  EXPECT_EQ(L.caption(), QStringLiteral("invalid UTF8"));
  EXPECT_EQ(L.captionUTF8(), QByteArray("\xC3"));
}

TEST(LabelWidget, ParentColourAndFontFollowTheParent) {
  kxqt::TKxPanel Panel;
  Panel.setColor(Qt::yellow);
  auto* L = new TKxLabel(&Panel);
  L->setCaption(QStringLiteral("text"));
  EXPECT_TRUE(L->parentColor());
  EXPECT_EQ(L->color(), QColor(Qt::yellow));
  EXPECT_EQ(L->KxFont(), Panel.KxFont());
  QSignalSpy Colors(L, &TKxLabel::colorChanged);
  Panel.setColor(Qt::green);
  EXPECT_EQ(L->color(), QColor(Qt::green));
  // One change of the panel's colour reaches the label as one signal, not one per step on the way.
  EXPECT_EQ(Colors.count(), 1);
  QFont Big(QStringLiteral("DejaVu Sans"), 12);
  Big.setBold(true);
  Panel.setFont(Big);
  EXPECT_EQ(L->KxFont(), (kx::TFont{"DejaVu Sans", 12, kx::fsBold, kx::clBlack, 1}));
  // Measuring an empty text gives the line height of the font, so the item must have been laid out
  // again in the new one.
  EXPECT_EQ(Item(*L, u"text").Height, kxqttest::MeasurerOf(*L).MeasureLine(u"", L->KxFont()).Height);

  L->setColor(Qt::red);
  EXPECT_FALSE(L->parentColor());
  Panel.setColor(Qt::white);
  EXPECT_EQ(L->color(), QColor(Qt::red));
  L->setParentColor(true);
  // Turning parentColor on takes the panel's colour of this moment, white, not the green that the
  // label followed before it had its own.
  EXPECT_EQ(L->color(), QColor(Qt::white));

  // Any other parent gives its background colour and its Qt font.
  QWidget Plain;
  QPalette P = Plain.palette();
  // A plain widget has no colour property, so the label reads the Window role of the parent's
  // palette.
  P.setColor(QPalette::Window, QColor(10, 20, 30));
  Plain.setPalette(P);
  Plain.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  auto* M = new TKxLabel(&Plain);
  EXPECT_EQ(M->color(), QColor(10, 20, 30));
  EXPECT_EQ(M->KxFont().Name, "DejaVu Sans");
  EXPECT_EQ(M->KxFont().Size, 10);
  Plain.setFont(QFont(QStringLiteral("Tahoma"), 9));
  EXPECT_EQ(M->KxFont().Name, "Tahoma");
  EXPECT_EQ(M->KxFont().Size, 9);
}

// Qt's own font property (what Designer's font editor writes) reaches the
// text font, its colour untouched; a label that goes back to parentFont
// follows its parent again, not the old Qt font.
TEST(LabelWidget, QtFontPropertySetsTheTextFont) {
  kxqt::TKxPanel Panel;
  auto* L = new TKxLabel(&Panel);
  L->setCaption(QStringLiteral("text"));
  ASSERT_TRUE(L->parentFont());
  QSignalSpy ParentFont(L, &TKxLabel::parentFontChanged);

  QFont Given(QStringLiteral("DejaVu Sans"), 12);
  Given.setBold(true);
  Given.setUnderline(true);
  L->setFont(Given);
  EXPECT_FALSE(L->parentFont());
  EXPECT_EQ(ParentFont.count(), 1);
  // A QFont carries no colour, so the text stays black while name, size and style come from it.
  EXPECT_EQ(L->KxFont(), (kx::TFont{"DejaVu Sans", 12, kx::fsBold | kx::fsUnderline, kx::clBlack, 1}));
  EXPECT_EQ(Item(*L, u"text").Height, kxqttest::MeasurerOf(*L).MeasureLine(u"", L->KxFont()).Height);

  L->setParentFont(true);
  // The label takes the panel's present font at once, without waiting for the panel to change.
  EXPECT_EQ(L->KxFont(), Panel.KxFont());
  Panel.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
  // A font that arrives from the parent must not count as the label's own, or following would end
  // at the first change.
  EXPECT_TRUE(L->parentFont());
  EXPECT_EQ(L->KxFont().Size, 14);
  EXPECT_EQ(Panel.KxFont().Size, 14);
  EXPECT_EQ(Panel.KxFont().Color, kx::clBlack);
}

}  // namespace

namespace {

// What the engine holds after a paint: sizes, item boxes, link rectangles
// and the guard flags.
std::string EngineState(const TKxLabel& L) {
  const kx::TKxLabel& E = kxqttest::EngineOf(L);
  std::string Out = std::to_string(E.Width()) + "x" + std::to_string(E.Height());
  for (const auto& Line : E.Lines())
    for (const kx::TPlacedItem W : Line.Items) {
      const kx::TRect R = W.Rect();
      Out += " " + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right);
    }
  for (const auto& R : E.LinkRects())
    Out += " L" + std::to_string(R->LinkIndex) + (R->Hovered ? "h" : "") + (R->Painted ? "p" : "") + "@" +
           std::to_string(R->Rect.Left) + "," + std::to_string(R->Rect.Top);
  return Out + (E.LayoutPending() ? " pending" : "") + (E.RebuildRequested() ? " rebuild" : "");
}

}  // namespace

// A paint reads the layout: painting the same layout again gives the same
// pixels and leaves the engine as it was, whether a link is hovered, lines
// run right to left or link rectangles stand for other links than before.
TEST(LabelWidget, PaintingTwiceShowsTheSameAndChangesNothing) {
  const char16_t* Captions[] = {
      u"plain <a>first link</a> and <a>second</a> link",
      u"<a>\u05D0\u05D1\u05D2 \u05D3\u05D4</a> mixed <a>abc</a>",
      u"<a>aaaa bbbb</a><a>c</a> tail",
  };
  for (const char16_t* Caption : Captions) {
    SCOPED_TRACE(QString::fromUtf16(Caption).toStdString());
    TKxLabel L;
    L.setAutoSizeWidth(false);
    L.resize(60, 20);
    L.setCaption(QString::fromUtf16(Caption));
    kxqttest::Grab(L);
    const auto& Rects = kxqttest::EngineOf(L).LinkRects();
    ASSERT_FALSE(Rects.empty());
    kxqttest::SendMouse(L, QEvent::MouseMove, kxqttest::ToQRect(Rects.front()->Rect).center());
    const QImage First = kxqttest::Grab(L);
    const std::string After = EngineState(L);
    for (int I = 0; I < 2; ++I) {
      EXPECT_EQ(kxqttest::PixelDifference(kxqttest::Grab(L), First), "");
      EXPECT_EQ(EngineState(L), After);
    }
  }
}
