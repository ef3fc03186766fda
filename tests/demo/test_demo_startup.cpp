// SPDX-License-Identifier: MIT
// The test tool after start-up: window, control tree, the two texts on
// screen, and the state the settings start in.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScrollBar>

#include "demo_test_util.h"
#include "demo_texts.h"
#include "kx_label_widget_p.h"
#include "kxqt/kx_colors.h"

namespace kxdemotest {
namespace {

using kxdemo::TMainForm;

// Checks the window as a whole: the tool's name in its three places, then sizes and fonts. Width
// and height are exact, while the minimum height only has a lower bound.
TEST(DemoStartUp, TitleFontAndClientWidth) {
  TShownForm F;
  TMainForm& M = *F.Form;
  EXPECT_EQ(M.windowTitle(), QStringLiteral("KxLabel test tool"));
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("KxLabel test tool"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("KxLabel test tool"));
  EXPECT_EQ(M.ClientWidth(), 732);
  // The client width leaves out the 16 pixel margin on each side, so the window is 732 + 32 = 764
  // wide.
  EXPECT_EQ(M.width(), 732 + 2 * 16);
  EXPECT_EQ(M.ClientHeight(), 630);
  EXPECT_GE(M.minimumHeight(), 550);
  EXPECT_EQ(M.font().family(), QStringLiteral("Tahoma"));
  // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
  EXPECT_EQ(M.font().pixelSize(), 11);
  // Labels of the markup take the form's font: Tahoma 8.
  EXPECT_EQ(M.TestLabel()->KxFont().Name, "Tahoma");
  EXPECT_EQ(M.TestLabel()->KxFont().Size, 8);
}

// Finds the controls by object name at any depth below the form, so renaming one or dropping its
// object name fails here even if the member pointer still works.
TEST(DemoStartUp, ControlsCarryTheirNamesAndCaptions) {
  TShownForm F;
  TMainForm& M = *F.Form;
  const char* Names[] = {"Memo1",          "Image1",      "Panel3",       "SizeLabel",     "Panel1",       "FWLabel1",
                         "FWLabel2",       "FWLabel4",    "FWLabel3",     "AutoSizeRB",    "FixedSizeRB",  "FWTrackBar",
                         "Panel2",         "ColorBackRB", "ImageBackRB",  "ColorPanel",    "CompressCB",   "Label1",
                         "TextAlignCombo", "LabelPanel",  "Panel5",       "Panel4",        "Label2",       "ScrollBox1",
                         "Button1",        "Button2",     "SelectableCB", "BreakingLabel", "BreakingCombo"};
  for (const char* Name : Names) EXPECT_NE(M.findChild<QWidget*>(QString::fromLatin1(Name)), nullptr) << Name;

  // The actual text is held as a QString of its own, so the table stays valid after the calls that
  // filled it.
  struct TCaption {
    QString Actual;
    const char* Expected;
  };
  const TCaption Captions[] = {
      {M.Label1->text(), "Text alignmnent:"},
      {M.Label2->text(), "The text in the memo below is displayed by the label above."},
      {M.FWLabel1->text(), "Width:"},
      {M.FWLabel2->text(), "100"},
      {M.FWLabel3->text(), "400"},
      {M.FWLabel4->text(), "700"},
      {M.AutoSizeRB->text(), "Auto size width"},
      {M.FixedSizeRB->text(), "Fixed width"},
      {M.ColorBackRB->text(), "Colored background"},
      {M.ImageBackRB->text(), "Image as background"},
      {M.CompressCB->text(), "Compress spaces"},
      {M.SelectableCB->text(), "Selectable"},
      {M.Button1->text(), "Change normal link font"},
      {M.Button2->text(), "Change hovered link font"},
  };
  for (const TCaption& C : Captions) EXPECT_EQ(C.Actual, QString::fromLatin1(C.Expected));
  // The order counts as well as the words: index 0 must be Left, because the form starts with that
  // index and a left-aligned label.
  ASSERT_EQ(M.TextAlignCombo->count(), 3);
  EXPECT_EQ(M.TextAlignCombo->itemText(0), QStringLiteral("Left"));
  EXPECT_EQ(M.TextAlignCombo->itemText(1), QStringLiteral("Center"));
  EXPECT_EQ(M.TextAlignCombo->itemText(2), QStringLiteral("Right"));
}

// Reads the start state twice, from the controls and then from the label they drive, so a control
// that shows one setting while the label has another is caught.
TEST(DemoStartUp, SettingsStartInAutoWidthColourModeLeftAligned) {
  TShownForm F;
  TMainForm& M = *F.Form;
  EXPECT_TRUE(M.AutoSizeRB->isChecked());
  EXPECT_FALSE(M.FixedSizeRB->isChecked());
  EXPECT_EQ(M.FWTrackBar->minimum(), 100);
  EXPECT_EQ(M.FWTrackBar->maximum(), 700);
  EXPECT_EQ(M.FWTrackBar->tickInterval(), 100);
  EXPECT_EQ(M.FWTrackBar->value(), 100);
  // With auto width chosen the fixed width has no effect, so the track bar and its four labels
  // start disabled. The casts give the list one element type, which the loop needs to deduce it.
  for (QWidget* W :
       {static_cast<QWidget*>(M.FWTrackBar), static_cast<QWidget*>(M.FWLabel1), static_cast<QWidget*>(M.FWLabel2),
        static_cast<QWidget*>(M.FWLabel3), static_cast<QWidget*>(M.FWLabel4)})
    EXPECT_FALSE(W->isEnabled()) << W->objectName().toStdString();
  EXPECT_TRUE(M.ColorBackRB->isChecked());
  EXPECT_EQ(M.ColorPanel->color(), QColor(Qt::white));
  EXPECT_EQ(M.ColorPanel->borderColor(), QColor(Qt::black));
  EXPECT_EQ(M.ColorPanel->borderWidth(), 1);
  EXPECT_EQ(M.ColorPanel->borders(), kxqt::TKxPanel::AllBorders);
  EXPECT_FALSE(M.CompressCB->isChecked());
  EXPECT_FALSE(M.SelectableCB->isChecked());
  EXPECT_EQ(M.TextAlignCombo->currentIndex(), 0);

  const kxqt::TKxLabel& T = *M.TestLabel();
  EXPECT_TRUE(T.autoSizeWidth());
  EXPECT_TRUE(T.autoSizeHeight());
  EXPECT_FALSE(T.compressSpaces());
  EXPECT_FALSE(T.selectable());
  EXPECT_EQ(T.textAlignment(), Qt::AlignLeft);
  EXPECT_EQ(T.x(), 0);
  EXPECT_EQ(T.y(), 0);
  EXPECT_EQ(T.parentWidget(), M.LabelPanel);

  // The picture is already loaded while its control is hidden. It is 700 wide, as much as the
  // track bar's maximum.
  EXPECT_FALSE(M.Image1->isVisible());
  EXPECT_EQ(M.Image1->Picture().size(), QSize(700, 100));
}

TEST(DemoStartUp, TestLabelShowsTheMemoAndItsSize) {
  TShownForm F;
  TMainForm& M = *F.Form;
  const QString Text = M.Memo1->Text();
  // Counts UTF-16 units, with two for each line end: 7 breaks take 14 of the 582. A Cyrillic
  // letter counts once here but would count twice as raw UTF-8 bytes.
  EXPECT_EQ(Text.size(), 582);
  EXPECT_EQ(Text, Q(kxdemo::MemoText()));
  EXPECT_EQ(M.TestLabel()->caption(), Text);

  const QStringList Lines = Text.split(QStringLiteral("\r\n"));
  // Stops the test on a wrong count, since the checks below index lines up to 6.
  ASSERT_EQ(Lines.size(), 8);
  // Splitting removes whole CR LF pairs only, so a lone CR or LF would be left inside a line and
  // show up here.
  for (const QString& Line : Lines) EXPECT_FALSE(Line.contains(QChar(u'\n')) || Line.contains(QChar(u'\r')));
  // The foreign words arrive decoded, not as their UTF-8 bytes.
  EXPECT_TRUE(Lines[4].endsWith(Q(u"<fc:clRed>\u043A\u0440\u0430\u0441\u043D\u044B\u0439</fc><br>")));
  EXPECT_TRUE(Lines[5].contains(Q(u"Gr\u00FCn")));
  EXPECT_TRUE(Lines[6].endsWith(Q(u"<fc:clBrown>\u03BA\u03B1\u03C6\u03AD</fc><br>")));
  // The runs of two and three spaces must reach the memo unchanged.
  EXPECT_TRUE(Lines[2].startsWith(QStringLiteral("  Links are also supported.   Please")));

  // The sample file holds the same text.
  QFile Sample(QStringLiteral(KX_SOURCE_DIR "/examples/memo.kxl"));
  // Opened without the Text flag, so line ends are compared as stored: the sample file must keep
  // CR LF, and converting it to LF breaks the comparison.
  ASSERT_TRUE(Sample.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(Sample.readAll()), Text);

  const kxqt::TKxLabel& T = *M.TestLabel();
  EXPECT_GT(T.width(), 100);
  EXPECT_GT(T.height(), 13);
  EXPECT_EQ(M.SizeLabel->text(), QStringLiteral("Current label size: %1 x %2").arg(T.width()).arg(T.height()));
  EXPECT_EQ(M.LabelPanel->height(), T.height() + 16);
}

TEST(DemoStartUp, ControlsStackFromTheTopInsideTheMargin) {
  TShownForm F;
  TMainForm& M = *F.Form;
  // The label's height depends on its text and font, so the expected panel height is taken from
  // the label instead of being a fixed number.
  const int LabelPanelHeight = M.TestLabel()->height() + 16;
  struct TRow {
    QWidget* W;
    int Height;
  };
  const TRow Rows[] = {
      {M.LabelPanel, LabelPanelHeight}, {M.Panel4, 14}, {M.Memo1, 153}, {M.Panel5, 16}, {M.Panel3, 127}};
  // Runs down the form as the sum of the heights so far. For a label panel 100 high, Panel4 is
  // expected at 116, Memo1 at 130, and the scroll box at 426.
  int Top = 16;
  for (const TRow& R : Rows) {
    EXPECT_EQ(R.W->geometry(), QRect(16, Top, 732, R.Height)) << R.W->objectName().toStdString();
    Top += R.Height;
  }
  // The scroll box takes what is left above the bottom margin, so it alone depends on the window's
  // height.
  EXPECT_EQ(M.ScrollBox1->geometry(), QRect(16, Top, 732, M.height() - 16 - Top));

  // Children keep their places inside their panels.
  EXPECT_EQ(M.Panel1->geometry(), QRect(0, 19, 273, 105));
  EXPECT_EQ(M.Panel2->geometry(), QRect(312, 19, 177, 105));
  EXPECT_EQ(M.ColorPanel->geometry(), QRect(24, 51, 24, 24));
  EXPECT_EQ(M.FWTrackBar->geometry(), QRect(62, 47, 200, 34));
  // The line breaking beside the width modes, clear of them and above the
  // track bar.
  EXPECT_GT(M.BreakingCombo->x(), M.FixedSizeRB->geometry().right());
  // QRect's bottom() and right() name the last row and column inside the rectangle, so strict
  // comparisons here allow edges that touch but no shared pixel.
  EXPECT_LT(M.BreakingCombo->geometry().bottom(), M.FWTrackBar->y());
  EXPECT_LT(M.BreakingCombo->geometry().right(), M.Panel1->width());
  EXPECT_EQ(M.TextAlignCombo->geometry(), QRect(607, 22, 81, 21));
  EXPECT_EQ(M.Button1->geometry(), QRect(520, 54, 137, 25));
  EXPECT_EQ(M.Button2->geometry(), QRect(520, 85, 137, 25));
  EXPECT_EQ(M.Label1->pos(), QPoint(520, 25));
  EXPECT_EQ(M.SizeLabel->pos(), QPoint(0, 0));
  // The selectable box beside the compress box, clear of it and inside the panel.
  EXPECT_EQ(M.SelectableCB->y(), M.CompressCB->y());
  EXPECT_GT(M.SelectableCB->x(), M.CompressCB->geometry().right());
  EXPECT_LT(M.SelectableCB->geometry().right(), M.Panel3->width());
}

TEST(DemoStartUp, HelpLabelIsWhiteFillsTheBoxAndWraps) {
  TShownForm F;
  TMainForm& M = *F.Form;
  kxqt::TKxLabel& H = *M.HelpLabel();
  EXPECT_EQ(H.caption(), Q(kxdemo::HelpText()));
  EXPECT_EQ(H.color(), QColor(Qt::white));
  EXPECT_EQ(H.align(), kxqt::TKxLabel::AlignClient);
  EXPECT_FALSE(H.autoSizeWidth());
  EXPECT_TRUE(H.autoSizeHeight());
  // The viewport is the box without its frame and scroll bar, so the label does not run underneath
  // the bar.
  EXPECT_EQ(H.width(), M.ScrollBox1->viewport()->width());
  EXPECT_GT(H.width(), 700);

  // 43 line breaks make 44 lines; wrapping adds more, none wider than the label.
  const auto& Lines = kxqt::TKxLabelPrivate::Of(H).Engine().Lines();
  EXPECT_GT(Lines.size(), 44u);
  for (const auto& Line : Lines)
    for (const kx::TPlacedItem Word : Line.Items)
      if (Word.Word().IsPlainWord()) {
        EXPECT_LE(Word.Rect().Right, H.width());
      }

  // The scroll box scrolls through the whole text.
  EXPECT_EQ(M.ScrollBox1->VertRange(), H.textHeight());
  EXPECT_GT(H.textHeight(), M.ScrollBox1->viewport()->height());
  // The bar's value is the offset of the top edge: a text 1000 high in a viewport of 300 scrolls
  // to 700 at most, which shows its last row.
  EXPECT_EQ(M.ScrollBox1->verticalScrollBar()->maximum(), H.textHeight() - M.ScrollBox1->viewport()->height());

  // Its own white background, outside the text as well.
  const QImage Image = Grab(H);
  // Samples near the top right corner, two columns in from the edge.
  EXPECT_EQ(QColor(Image.pixel(Image.width() - 2, 1)), QColor(Qt::white));
}

}  // namespace
}  // namespace kxdemotest
