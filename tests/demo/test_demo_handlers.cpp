// SPDX-License-Identifier: MIT
// The handlers of the test tool's window, driven through its controls.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "demo_test_util.h"
#include "kx_label_widget_p.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"

namespace kxdemotest {
namespace {

using kxdemo::TMainForm;

// Drives the form's handlers, mostly through its controls and now and then by a direct call, and
// checks the result on the label, the panels and the recorded dialogs. Googletest builds a new
// fixture for each test, so a test starts from a fresh form. F.Dialogs stands in for the dialogs:
// a test sets the answer first (an empty one means Cancel), triggers the handler, then reads what
// was asked or shown. F must stay the first member, because M and T are references bound through
// it in declaration order. DemoWheel adds screen positions for the wheel tests, while the
// DemoResize tests build their own form, because they need it before activation.
class DemoHandlers : public ::testing::Test {
 protected:
  TShownForm F;
  TMainForm& M = *F.Form;
  kxqt::TKxLabel& T = *M.TestLabel();

  // Built from the label's size at the moment of the call, so call it after the change under test,
  // not before.
  QString SizeText() const {
    return QStringLiteral("Current label size: ") + QString::number(T.width()) + QStringLiteral(" x ") +
           QString::number(T.height());
  }
};

// --- Memo -----------------------------------------------------------------------

TEST_F(DemoHandlers, MemoGivesItsTextWithCrLfAndRendersEveryChange) {
  // The three breaks are LF, CR LF and a lone CR. All come back as CR LF, and the one that already
  // was CR LF is not doubled.
  M.Memo1->SetText(QStringLiteral("one\ntwo\r\nthree\rfour"));
  EXPECT_EQ(M.Memo1->Text(), QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
  EXPECT_EQ(T.caption(), M.Memo1->Text());

  // Characters Qt would change in its plain text come back as typed.
  const QString Unusual = Q(u"a\u00A0b\r\n\U0001D11E<b>x</b>\r\n");
  // QPlainTextEdit's own toPlainText() would turn the no-break space into a plain space. The
  // character outside the BMP takes two UTF-16 units, and the CR LF at the end checks that an
  // empty last line survives.
  M.Memo1->SetText(Unusual);
  EXPECT_EQ(M.Memo1->Text(), Unusual);
  EXPECT_EQ(T.caption(), Unusual);

  // Typing re-renders at once; Enter makes a CR LF.
  M.Memo1->SetText(QString());
  M.Memo1->setFocus();
  QTest::keyClicks(M.Memo1, QStringLiteral("<b>Hi"));
  // caption() gives the markup as typed, so the unclosed tag is expected back unchanged.
  EXPECT_EQ(T.caption(), QStringLiteral("<b>Hi"));
  QTest::keyClick(M.Memo1, Qt::Key_Return);
  QTest::keyClicks(M.Memo1, QStringLiteral("there"));
  EXPECT_EQ(T.caption(), QStringLiteral("<b>Hi\r\nthere"));
}

// --- Size display and panel height ------------------------------------------------------

TEST_F(DemoHandlers, SizeDisplayAndPanelFollowTheLabel) {
  const QString Captions[] = {QStringLiteral("<fs:30>Big</fs>"), QStringLiteral("a<br>b<br>c<br>d<br>e<br>f"),
                              QStringLiteral("x"), QStringLiteral("<fs:20>y</fs>")};
  // No label has this height, so the comparison at the end of the first round passes.
  int LastHeight = -1;
  for (const QString& Caption : Captions) {
    M.Memo1->SetText(Caption);
    EXPECT_EQ(M.SizeLabel->text(), SizeText()) << Caption.toStdString();
    EXPECT_EQ(M.LabelPanel->height(), T.height() + 16) << Caption.toStdString();
    // The controls below move with the panel.
    EXPECT_EQ(M.Panel4->y(), 16 + M.LabelPanel->height());
    // The box's bottom edge keeps 16 pixels from the window's, so when the panel grows and pushes
    // the box down, the box has to get shorter.
    EXPECT_EQ(M.ScrollBox1->y() + M.ScrollBox1->height(), M.height() - 16);
    // Guards the test itself: neighbouring captions must give different heights, or the checks
    // above could pass with a panel that never moved. Keep this in mind when adding or reordering
    // captions.
    EXPECT_NE(T.height(), LastHeight);
    LastHeight = T.height();
  }
  // The size label is never cut.
  EXPECT_GE(M.SizeLabel->width(), M.SizeLabel->sizeHint().width());
}

// --- Width mode -------------------------------------------------------------------------

TEST_F(DemoHandlers, FixedWidthFollowsTheTrackBarAndAutoWidthReturns) {
  const int AutoWidth = T.width();
  // 100 is the width the untouched track bar gives below. Were the automatic width the same, the
  // switch to fixed mode would show nothing.
  ASSERT_NE(AutoWidth, 100);
  const QWidget* FixedOnly[] = {M.FWLabel1, M.FWLabel2, M.FWLabel3, M.FWLabel4, M.FWTrackBar};

  M.FixedSizeRB->setChecked(true);
  EXPECT_FALSE(M.AutoSizeRB->isChecked());
  EXPECT_FALSE(T.autoSizeWidth());
  EXPECT_EQ(T.width(), 100);
  EXPECT_EQ(M.SizeLabel->text(), SizeText());
  for (const QWidget* W : FixedOnly) EXPECT_TRUE(W->isEnabled());

  M.FWTrackBar->setValue(400);
  EXPECT_EQ(T.width(), 400);
  EXPECT_EQ(M.SizeLabel->text(), SizeText());
  M.FWTrackBar->setValue(700);
  EXPECT_EQ(T.width(), 700);

  M.AutoSizeRB->setChecked(true);
  EXPECT_TRUE(T.autoSizeWidth());
  EXPECT_EQ(T.width(), AutoWidth);
  for (const QWidget* W : FixedOnly) EXPECT_FALSE(W->isEnabled());

  // A track bar moved by code in auto mode leaves the width alone.
  M.FWTrackBar->setValue(250);
  // The bar keeps its 250 although the label ignores it, which is why switching to fixed mode
  // below gives 250 and not the earlier 700.
  EXPECT_EQ(T.width(), AutoWidth);
  // Fixed mode again takes the bar's position.
  M.FixedSizeRB->setChecked(true);
  EXPECT_EQ(T.width(), 250);
}

// --- Alignment and spaces -----------------------------------------------------------------

TEST_F(DemoHandlers, ComboIndexSelectsTheAlignment) {
  struct TCase {
    int Index;
    Qt::Alignment Expected;
  };
  // Index -1 is a combo box with nothing selected and must fall back to left. It comes after 2, so
  // the label has to change from right to left; straight after 0 a handler that ignored -1 would
  // pass as well.
  const TCase Cases[] = {
      {2, Qt::AlignRight}, {1, Qt::AlignHCenter}, {0, Qt::AlignLeft}, {2, Qt::AlignRight}, {-1, Qt::AlignLeft}};
  for (const TCase& C : Cases) {
    M.TextAlignCombo->setCurrentIndex(C.Index);
    EXPECT_EQ(T.textAlignment(), C.Expected) << C.Index;
  }
}

TEST_F(DemoHandlers, DirectionComboSetsTheTextDirection) {
  // As with the alignment, -1 follows 2, so the fall back to the automatic direction is a visible
  // change.
  const int Indexes[] = {2, 1, 0, 2, -1};
  const Qt::LayoutDirection Expected[] = {Qt::RightToLeft, Qt::LeftToRight, Qt::LayoutDirectionAuto, Qt::RightToLeft,
                                          Qt::LayoutDirectionAuto};
  for (int I = 0; I < 5; ++I) {
    M.DirectionCombo->setCurrentIndex(Indexes[I]);
    EXPECT_EQ(T.textDirection(), Expected[I]) << Indexes[I];
    // Reads the same value by name through Qt's property system, which fails if the property is
    // not declared or has another type.
    EXPECT_EQ(T.property("textDirection").value<Qt::LayoutDirection>(), Expected[I]);
  }
}

TEST_F(DemoHandlers, BreakingComboSetsTheLineBreaking) {
  M.FixedSizeRB->setChecked(true);
  M.FWTrackBar->setValue(120);
  M.Memo1->SetText(QStringLiteral("See https://example.com/docs/markup/international-text.html (here) !"));
  // repaint() paints before it returns, where update() would wait for the event loop, so the lines
  // are counted after the label has been drawn with the new caption and width.
  T.repaint();
  const auto& Engine = kxqt::TKxLabelPrivate::Of(T).Engine();
  // Copied as a number because Engine is a reference to the live engine, whose lines change with
  // the next breaking mode.
  const std::size_t WhiteSpaceLines = Engine.Lines().size();
  M.BreakingCombo->setCurrentIndex(1);
  EXPECT_EQ(T.lineBreaking(), kxqt::TKxLabel::UnicodeBreaking);
  T.repaint();
  // The URL breaks at its opportunities; no line starts with "!" or ")".
  EXPECT_GT(Engine.Lines().size(), WhiteSpaceLines);
  for (const auto& Line : Engine.Lines()) {
    ASSERT_FALSE(Line.Items.empty());
    // The caption has a space before the "!", so breaking at white space alone could leave it at
    // the start of a line.
    EXPECT_NE(Line.Items.front().Text(), u"!");
    EXPECT_LE(Line.Width, T.width());
  }
  M.BreakingCombo->setCurrentIndex(0);
  EXPECT_EQ(T.lineBreaking(), kxqt::TKxLabel::WhiteSpaceBreaking);
  EXPECT_EQ(T.property("lineBreaking").value<kxqt::TKxLabel::LineBreaking>(), kxqt::TKxLabel::WhiteSpaceBreaking);
}

TEST_F(DemoHandlers, ChineseWrapsInFixedWidthAndArabicReadsFromTheRight) {
  M.FixedSizeRB->setChecked(true);
  M.FWTrackBar->setValue(150);
  // The text contains no space, so more than one line proves that breaks are found between the
  // characters.
  M.Memo1->SetText(Q(u"我们的产品支持中文。用户可以在这里输入文字，标签会自动换行，标点不会出现在行首。"));
  T.repaint();
  const auto& Lines = kxqt::TKxLabelPrivate::Of(T).Engine().Lines();
  ASSERT_GT(Lines.size(), 1u);
  for (const auto& Line : Lines) {
    EXPECT_LE(Line.Width, 150);
    ASSERT_FALSE(Line.Items.empty());
    EXPECT_NE(Line.Items.front().Text().front(), u'，');
    EXPECT_NE(Line.Items.front().Text().front(), u'。');
  }

  // "He read 25 pages": the first word at the right, the number in order.
  M.Memo1->SetText(Q(u"قرأ 25 صفحة"));
  T.repaint();
  ASSERT_EQ(kxqt::TKxLabelPrivate::Of(T).Engine().Lines().size(), 1u);
  const auto& Items = kxqt::TKxLabelPrivate::Of(T).Engine().Lines().front().Items;
  // Three words and the two spaces between them. Items run from left to right as drawn: the first
  // word read is the last item and ends at the fixed width of 150, and the number sits in the
  // middle at index 2 with its digits in order.
  ASSERT_EQ(Items.size(), 5u);
  EXPECT_EQ(Items.back().Text(), u"قرأ");
  EXPECT_EQ(Items.back().Rect().Right, 150);
  EXPECT_EQ(Items[2].Text(), u"25");
}

TEST_F(DemoHandlers, CompressSpacesCheckBoxNarrowsTheSample) {
  // The form starts with automatic width, where the label is as wide as its text. In fixed width
  // the check box could not change T.width().
  const int Wide = T.width();
  M.CompressCB->setChecked(true);
  EXPECT_TRUE(T.compressSpaces());
  EXPECT_LT(T.width(), Wide);  // the third line has runs of spaces
  M.CompressCB->setChecked(false);
  EXPECT_FALSE(T.compressSpaces());
  EXPECT_EQ(T.width(), Wide);
}

// --- Link fonts -------------------------------------------------------------------------

// A link font of a label with its colour, as the font dialog edits it (Qt
// fonts have no character set: the dialog passes its own through, and the
// comparisons leave it out).
kx::TFont LinkFont(const kxqt::TKxLabel& L, bool Hover) {
  kx::TFont F = kxqt::FromQFont(Hover ? L.linkFontHover() : L.linkFontNormal());
  // A QFont carries no colour, so it is added here from the label's separate link colour; the
  // fonts can then be compared as a whole.
  F.Color = kxqt::FromQColor(Hover ? L.linkColorHover() : L.linkColorNormal());
  F.Charset = 0;
  return F;
}

// Takes a copy, so the font recorded by the fake dialog stays as it was asked.
kx::TFont WithoutCharset(kx::TFont F) {
  F.Charset = 0;
  return F;
}

TEST_F(DemoHandlers, FontButtonsCopyTheLinkFontInAndBackOnlyOnOk) {
  struct TCase {
    QPushButton* Button;
    bool Hover;
  };
  // The help label has link fonts of its own. They are kept here and compared at the end to show
  // that the buttons change the test label only.
  const kx::TFont HelpNormal = LinkFont(*M.HelpLabel(), false);
  const kx::TFont HelpHover = LinkFont(*M.HelpLabel(), true);
  for (const TCase& C : {TCase{M.Button1, false}, TCase{M.Button2, true}}) {
    // Font and Other read the label anew at each call, while Before and OtherBefore hold the
    // values from the start of the round.
    auto Font = [&] { return LinkFont(T, C.Hover); };
    auto Other = [&] { return LinkFont(T, !C.Hover); };
    const kx::TFont Before = Font();
    const kx::TFont OtherBefore = Other();

    // Cancel: nothing changes.
    F.Dialogs.FontsAsked.clear();
    F.Dialogs.FontAnswer.reset();
    C.Button->click();
    ASSERT_EQ(F.Dialogs.FontsAsked.size(), 1u);
    // Both buttons share FontDialog1, which in the second round still holds the font chosen in the
    // first. A button that did not load its own link font before running the dialog would ask with
    // that one.
    EXPECT_EQ(WithoutCharset(F.Dialogs.FontsAsked[0]), Before);
    EXPECT_EQ(Font(), Before);

    // OK: the dialog's font becomes the link font, every attribute of it.
    const kx::TFont Chosen{"DejaVu Sans", 12, kx::fsBold | kx::fsItalic, 0x00336699, 0};
    F.Dialogs.FontAnswer = Chosen;
    C.Button->click();
    EXPECT_EQ(Font(), Chosen);
    EXPECT_EQ(Other(), OtherBefore);
    EXPECT_EQ(M.FontDialog1.Font, Chosen);

    // The next run starts from the link font again.
    F.Dialogs.FontAnswer.reset();
    C.Button->click();
    EXPECT_EQ(WithoutCharset(F.Dialogs.FontsAsked.back()), Chosen);
  }
  EXPECT_EQ(LinkFont(*M.HelpLabel(), false), HelpNormal);
  EXPECT_EQ(LinkFont(*M.HelpLabel(), true), HelpHover);
}

// --- Background -------------------------------------------------------------------------

// A spot of the test label with no text on it: right of the short first line.
QPoint BlankSpot(const kxqt::TKxLabel& T) { return QPoint(T.width() - 3, 2); }

TEST_F(DemoHandlers, ChoosingAColourSwitchesFromPictureToColour) {
  M.ImageBackRB->setChecked(true);
  EXPECT_FALSE(M.ColorBackRB->isChecked());
  const QPoint Spot = BlankSpot(T);
  // The picture is 700 pixels wide. Further right the label shows the panel colour, and the
  // comparisons with the picture's pixels would not hold.
  ASSERT_LT(Spot.x(), 700);
  // The same coordinates serve for both images because the picture is drawn unscaled from the
  // label's top left corner.
  EXPECT_EQ(Grab(T).pixel(Spot), M.Image1->Picture().pixel(Spot));

  // Cancel: the dialog starts at the swatch colour, nothing changes.
  F.Dialogs.ColorAnswer.reset();
  Click(*M.ColorPanel, QPoint(12, 12));
  ASSERT_EQ(F.Dialogs.ColorsAsked.size(), 1u);
  EXPECT_EQ(F.Dialogs.ColorsAsked[0], kx::clWhite);
  EXPECT_EQ(M.ColorPanel->color(), QColor(Qt::white));
  EXPECT_TRUE(M.ImageBackRB->isChecked());
  EXPECT_EQ(Grab(T).pixel(Spot), M.Image1->Picture().pixel(Spot));

  // OK: the swatch takes the colour and the label switches to it.
  const kx::TColor Chosen = 0x00336699;  // BBGGRR
  F.Dialogs.ColorAnswer = Chosen;
  Click(*M.ColorPanel, QPoint(12, 12));
  EXPECT_EQ(M.ColorPanel->color(), QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(M.ColorDialog.Color, Chosen);
  EXPECT_TRUE(M.ColorBackRB->isChecked());
  EXPECT_FALSE(M.ImageBackRB->isChecked());
  EXPECT_EQ(QColor(Grab(T).pixel(Spot)), QColor(0x99, 0x66, 0x33));
  EXPECT_EQ(QColor(Grab(*M.ColorPanel).pixel(12, 12)), QColor(0x99, 0x66, 0x33));

  // In colour mode a new colour just repaints; the dialog starts at the swatch.
  F.Dialogs.ColorAnswer = kx::clRed;
  // Calls the handler directly instead of clicking. The dialog must now be asked with the colour
  // chosen before, not with white.
  M.ColorPanelClick();
  EXPECT_EQ(F.Dialogs.ColorsAsked.back(), Chosen);
  EXPECT_TRUE(M.ColorBackRB->isChecked());
  EXPECT_EQ(QColor(Grab(T).pixel(Spot)), QColor(Qt::red));

  // Back to the picture by the radio button.
  M.ImageBackRB->setChecked(true);
  EXPECT_EQ(Grab(T).pixel(Spot), M.Image1->Picture().pixel(Spot));
}

// Paints the test label's background handler alone onto an image of the
// given size, filled with a colour the handler never uses.
struct TBackground {
  QImage Image;
};

TBackground PaintBackground(TMainForm& M, int Width, int Height) {
  TBackground Out;
  // An RGB32 image has no transparency, so pixel() gives opaque values that compare directly with
  // qRgb() and QColor::rgb().
  Out.Image = QImage(Width, Height, QImage::Format_RGB32);
  Out.Image.fill(QColor(1, 2, 3));
  QPainter Painter(&Out.Image);
  // The size is passed in and need not be the label's own, so sizes the form would not easily
  // reach can be tested.
  M.LabelPaintBackground(Painter, Width, Height);
  return Out;
}

TEST_F(DemoHandlers, BackgroundInColourModeFillsTheWholeLabel) {
  M.ColorPanel->setColor(QColor(0, 255, 0));
  const TBackground B = PaintBackground(M, 120, 40);
  // The four corners and the centre. For 120 x 40 the last pixel is (119, 39), so a fill that is
  // one pixel short shows up.
  for (const QPoint P : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 39), QPoint(119, 39), QPoint(60, 20)})
    EXPECT_EQ(QColor(B.Image.pixel(P)), QColor(0, 255, 0)) << P.x() << "," << P.y();
}

TEST_F(DemoHandlers, BackgroundInPictureModeAddsStripsInThePanelColour) {
  M.ImageBackRB->setChecked(true);
  const QImage& Picture = M.Image1->Picture();
  const QRgb Panel = kxqt::ToQColor(M.LabelPanel->Color(), T.palette()).rgb();

  struct TCase {
    int Width, Height;
    std::vector<QPoint> PicturePixels;
    std::vector<QPoint> PanelPixels;
  };
  // The picture is 700 x 100, so column 699 and row 99 are its last ones, and 700 and 100 the
  // first of the strips. Points on both sides of these borders catch a strip that starts one pixel
  // early or late.
  const TCase Cases[] = {
      // Larger than the picture: a 100 x 100 strip right of it, 800 x 50 below.
      {800,
       150,
       {{0, 0}, {699, 0}, {0, 99}, {699, 99}, {350, 50}},
       {{700, 0}, {799, 0}, {700, 99}, {799, 99}, {0, 100}, {799, 100}, {0, 149}, {799, 149}, {400, 125}}},
      // Smaller: only the picture, cut off.
      {300, 60, {{0, 0}, {299, 0}, {0, 59}, {299, 59}, {150, 30}}, {}},
      // As wide, taller: only the strip below.
      {700, 101, {{699, 99}}, {{0, 100}, {699, 100}}},
  };
  for (const TCase& C : Cases) {
    const TBackground B = PaintBackground(M, C.Width, C.Height);
    for (const QPoint& P : C.PicturePixels)
      EXPECT_EQ(B.Image.pixel(P), Picture.pixel(P)) << C.Width << "x" << C.Height << " at " << P.x() << "," << P.y();
    for (const QPoint& P : C.PanelPixels)
      EXPECT_EQ(B.Image.pixel(P), Panel) << C.Width << "x" << C.Height << " at " << P.x() << "," << P.y();
    // Nothing is left unpainted.
    int Untouched = 0;
    // Counts the pixels that still have the fill colour of PaintBackground; the comparison adds 1
    // for a match and 0 otherwise. This finds gaps between the sampled points.
    for (int Y = 0; Y < C.Height; ++Y)
      for (int X = 0; X < C.Width; ++X) Untouched += B.Image.pixel(X, Y) == qRgb(1, 2, 3);
    EXPECT_EQ(Untouched, 0) << C.Width << "x" << C.Height;
  }
}

TEST_F(DemoHandlers, PictureModeOnAWideLabelShowsTheStripsOnScreen) {
  M.ImageBackRB->setChecked(true);
  M.Memo1->SetText(QStringLiteral("x<br>x<br>x<br>x<br>x<br>x<br>x<br>x<br>x<br>x"));
  M.FixedSizeRB->setChecked(true);
  M.FWTrackBar->setValue(700);
  // The label must be taller than the picture's 100 rows, or there is no strip below it. At a
  // width of 700 there is none on the right.
  ASSERT_GT(T.height(), 100);
  const QImage Image = Grab(T);
  const QRgb Panel = kxqt::ToQColor(M.LabelPanel->Color(), T.palette()).rgb();
  // The lines hold a single letter at the left, so at x = 600 only the background is seen.
  EXPECT_EQ(Image.pixel(600, 50), M.Image1->Picture().pixel(600, 50));
  EXPECT_EQ(Image.pixel(600, T.height() - 1), Panel);
}

// --- Link click -------------------------------------------------------------------------

TEST_F(DemoHandlers, LinkClickShowsNumberAndText) {
  const QRect Box = LinkBox(T, 2);
  // An empty box means there is no link area to click, and its centre would be a meaningless
  // point, so the test stops here.
  ASSERT_FALSE(Box.isEmpty());
  Click(T, Box.center());
  ASSERT_EQ(F.Dialogs.Messages.size(), 1u);
  EXPECT_EQ(F.Dialogs.Messages[0], QStringLiteral("Link number 2 was clicked.\r\nLink text = \"here (2)\""));

  // The help text's one link goes the same way.
  kxqt::TKxLabel& H = *M.HelpLabel();
  const QRect HelpBox = LinkBox(H, 1);
  ASSERT_FALSE(HelpBox.isEmpty());
  Click(H, HelpBox.center());
  ASSERT_EQ(F.Dialogs.Messages.size(), 2u);
  EXPECT_EQ(F.Dialogs.Messages[1], QStringLiteral("Link number 1 was clicked.\r\nLink text = \"Link\""));
}

TEST_F(DemoHandlers, LinkTextKeepsEveryCharacter) {
  const std::u16string_view Texts[] = {
      u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440",  // Cyrillic
      u"\u03BA\u03B1\u03C6\u03AD \u03B1\u03B2\u03B3",              // Greek
      u"\U0001D11E clef \U0001F600",                               // outside the BMP
      u"a&lt;b&gt; %1 \u00E9",                                     // markup-like and format-like
  };
  // The entities of the last link come back as the characters they stand for, while its %1 must
  // stay as it is. A message put together with chained QString::arg() calls could replace it.
  const QString Shown[] = {
      Q(Texts[0]),
      Q(Texts[1]),
      Q(Texts[2]),
      Q(u"a<b> %1 \u00E9"),
  };
  QString Caption;
  // Links are numbered from 1 in the order of the caption, so link N belongs to Shown[N - 1].
  for (const std::u16string_view Text : Texts) Caption += QStringLiteral("<a>") + Q(Text) + QStringLiteral("</a><br>");
  M.Memo1->SetText(Caption);
  for (int N = 1; N <= 4; ++N) {
    const QRect Box = LinkBox(T, N);
    ASSERT_FALSE(Box.isEmpty()) << N;
    Click(T, QPoint(Box.left() + 1, Box.center().y()));
    // Messages is not cleared between clicks, so its size must equal N; a click that reported
    // twice or not at all stops the loop.
    ASSERT_EQ(F.Dialogs.Messages.size(), static_cast<std::size_t>(N));
    EXPECT_EQ(F.Dialogs.Messages.back(), QStringLiteral("Link number ") + QString::number(N) +
                                             QStringLiteral(" was clicked.\r\nLink text = \"") + Shown[N - 1] +
                                             QStringLiteral("\""));
  }
}

// --- Wheel ------------------------------------------------------------------------------

class DemoWheel : public DemoHandlers {
 protected:
  // The box's client origin and the far corner, as the rule takes them.
  QPoint TopLeft() const { return M.ScrollBox1->viewport()->mapToGlobal(QPoint(0, 0)); }
  // The offset is the size of the whole box, not of its viewport, so the area also takes in the
  // scroll bar at the side.
  QPoint BottomRight() const {
    return M.ScrollBox1->viewport()->mapToGlobal(QPoint(M.ScrollBox1->width(), M.ScrollBox1->height()));
  }
  QPoint Inside() const { return (TopLeft() + BottomRight()) / 2; }
  int MaxPosition() const { return M.ScrollBox1->verticalScrollBar()->maximum(); }
};

TEST_F(DemoWheel, DeltaDivThreeTruncatedTowardZero) {
  // The largest fixed expectation below is 140; with a shorter range the scroll bar would cut it
  // off.
  ASSERT_GE(MaxPosition(), 140);
  struct TCase {
    int Delta;
    int Expected;
  };
  // The new position is 100 - Delta / 3, with the quotient cut toward zero. Delta -5 gives -1 and
  // so 101, where rounding down would give -2 and 102; 2 and -2 give 0 and leave the box at 100.
  // The -240 case would reach 180, but the bar may end before that.
  const TCase Cases[] = {
      {120, 60}, {-240, std::min(180, MaxPosition())}, {2, 100}, {-2, 100}, {-5, 101}, {5, 99}, {121, 60}, {-122, 140},
      {0, 100},
  };
  for (const TCase& C : Cases) {
    M.ScrollBox1->SetVertPosition(100);
    bool Handled = false;
    M.FormMouseWheel(C.Delta, Inside(), Handled);
    EXPECT_TRUE(Handled) << C.Delta;
    EXPECT_EQ(M.ScrollBox1->VertPosition(), C.Expected) << C.Delta;
  }
  // The scroll bar keeps the position in range.
  M.ScrollBox1->SetVertPosition(10);
  bool Handled = false;
  // 10 - 40 would be -30, and the bar stops at 0. The next call asks for 40000 more and stops at
  // the maximum.
  M.FormMouseWheel(120, Inside(), Handled);
  EXPECT_EQ(M.ScrollBox1->VertPosition(), 0);
  M.FormMouseWheel(-120 * 1000, Inside(), Handled);
  EXPECT_EQ(M.ScrollBox1->VertPosition(), MaxPosition());
}

TEST_F(DemoWheel, EdgesCountAsInside) {
  struct TCase {
    QPoint At;
    bool Inside;
  };
  const QPoint TL = TopLeft();
  const QPoint BR = BottomRight();
  // The far corner itself still counts, unlike the right and bottom edge of a half-open rectangle.
  // One pixel beyond it, or before the origin, is outside.
  const TCase Cases[] = {
      {TL, true},
      {BR, true},
      {QPoint(TL.x(), BR.y()), true},
      {QPoint(BR.x() + 1, BR.y()), false},
      {QPoint(BR.x(), BR.y() + 1), false},
      {QPoint(TL.x() - 1, TL.y()), false},
      {QPoint(TL.x(), TL.y() - 1), false},
  };
  for (const TCase& C : Cases) {
    // Outside the box the handler must leave Handled as it came, so a true set earlier survives;
    // inside it becomes true in both cases.
    for (const bool Incoming : {false, true}) {
      M.ScrollBox1->SetVertPosition(100);
      bool Handled = Incoming;
      M.FormMouseWheel(-120, C.At, Handled);
      EXPECT_EQ(Handled, C.Inside || Incoming) << C.At.x() << "," << C.At.y();
      EXPECT_EQ(M.ScrollBox1->VertPosition(), C.Inside ? 140 : 100) << C.At.x() << "," << C.At.y();
    }
  }
}

TEST_F(DemoWheel, WheelEventsOverTheBoxScrollWhateverHasTheFocus) {
  M.Memo1->setFocus();
  M.ScrollBox1->SetVertPosition(100);
  kxqt::TKxLabel& H = *M.HelpLabel();
  SendWheel(H, Inside(), 120);
  EXPECT_EQ(M.ScrollBox1->VertPosition(), 60);
  // Sent to the scroll bar itself, which would normally scroll by its own step. Exactly 60 + 80 =
  // 140 shows that the event is applied once, by the form's rule.
  SendWheel(*M.ScrollBox1->verticalScrollBar(), Inside(), -240);
  EXPECT_EQ(M.ScrollBox1->VertPosition(), 140);

  // Over the memo the memo scrolls itself; the help text stays.
  QString Long;
  for (int I = 0; I < 100; ++I) Long += QStringLiteral("line %1\n").arg(I);
  M.Memo1->SetText(Long);
  QScrollBar* MemoBar = M.Memo1->verticalScrollBar();
  // Starts the memo at its top, so that any position above 0 afterwards comes from the wheel.
  MemoBar->setValue(0);
  const QPoint OverMemo = M.Memo1->viewport()->mapToGlobal(M.Memo1->viewport()->rect().center());
  SendWheel(*M.Memo1->viewport(), OverMemo, -120);
  EXPECT_EQ(M.ScrollBox1->VertPosition(), 140);
  EXPECT_GT(MemoBar->value(), 0);
}

// --- Window size --------------------------------------------------------------------------

TEST(DemoResize, BeforeActivationEverySizePasses) {
  // Declared before the form, which holds a pointer to it: locals are destroyed in reverse order,
  // so the dialogs outlive the form.
  TFakeDialogs Dialogs;
  TMainForm M(&Dialogs);
  EXPECT_EQ(M.ActiveWidth(), 0);
  for (const int Height : {100, 550, 551, 5000}) {
    int Width = 333;
    EXPECT_TRUE(M.FormCanResize(Width, Height)) << Height;
    // FormCanResize takes the width by reference and may change it. An active width of 0 means not
    // yet activated, and then it is left alone.
    EXPECT_EQ(Width, 333);
  }
}

TEST(DemoResize, AfterActivationOnlyTheHeightChangesWithinLimits) {
  TFakeDialogs Dialogs;
  TMainForm M(&Dialogs);
  M.FormActivate();
  EXPECT_EQ(M.ActiveWidth(), 732 + 32);
  const int Screen = M.ScreenHeight();
  // Keeps 551 and Screen - 1 apart, so the lowest and the highest allowed height are two separate
  // cases.
  ASSERT_GT(Screen, 552);
  struct TCase {
    int Height;
    bool Allowed;
  };
  // Both limits are exclusive: a height passes when it is above 550 and below the screen's height.
  const TCase Cases[] = {{549, false},       {550, false},    {551, true},
                         {Screen - 1, true}, {Screen, false}, {Screen + 100, false}};
  for (const TCase& C : Cases) {
    // Differs from the active width of 764, so the correction is visible, also when the height is
    // refused.
    int Width = 900;
    EXPECT_EQ(M.FormCanResize(Width, C.Height), C.Allowed) << C.Height;
    EXPECT_EQ(Width, M.ActiveWidth()) << C.Height;  // forced back either way
  }
  // The window's limits say the same, without moving its present size.
  EXPECT_EQ(M.minimumWidth(), M.ActiveWidth());
  EXPECT_EQ(M.maximumWidth(), M.ActiveWidth());
  // Qt resizes a window that lies outside its limits at once. The limits therefore give way to the
  // present height of 662: the minimum is 551 here, and on a screen 600 high the maximum would be
  // 662, not 599.
  EXPECT_EQ(M.minimumHeight(), std::min(551, M.height()));
  EXPECT_EQ(M.maximumHeight(), std::max(Screen - 1, M.height()));
  EXPECT_EQ(M.width(), 764);
  EXPECT_EQ(M.height(), 662);
}

TEST(DemoResize, ANarrowWindowKeepsResizingFreely) {
  TFakeDialogs Dialogs;
  TMainForm M(&Dialogs);
  // Must come before FormActivate, which remembers the width the window has at that moment.
  M.resize(650, 600);
  M.FormActivate();
  EXPECT_EQ(M.ActiveWidth(), 650);
  int Width = 500;
  // With an active width of 650 the height of 300 passes and the width stays 500; after activation
  // at 764 both would have been corrected or refused.
  EXPECT_TRUE(M.FormCanResize(Width, 300));
  EXPECT_EQ(Width, 500);
  // QWIDGETSIZE_MAX is Qt's value for no maximum, so the width was not locked.
  EXPECT_EQ(M.maximumWidth(), QWIDGETSIZE_MAX);
  EXPECT_EQ(M.minimumHeight(), 550);
}

TEST(DemoResize, ActivatingTheWindowRemembersItsWidth) {
  TFakeDialogs Dialogs;
  TMainForm M(&Dialogs);
  M.show();
  M.activateWindow();
  // activateWindow() is only a request to the window system, so the test waits for the real
  // activation, which here takes the place of the direct FormActivate call.
  if (!QTest::qWaitForWindowActive(&M)) GTEST_SKIP() << "this platform activates no windows";
  EXPECT_EQ(M.ActiveWidth(), M.width());
  EXPECT_EQ(M.maximumWidth(), M.width());
}

}  // namespace
}  // namespace kxdemotest
