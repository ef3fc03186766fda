// SPDX-License-Identifier: MIT
// Selecting text in the label widget: dragging and copying both flavours,
// double and triple clicks, links that still click, and the highlight in
// the palette's colours, the same in partial repaints.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <random>

#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

// "Hello world" over "second line & more", "line" a link.
class LabelSelection : public ::testing::Test {
 protected:
  // The tests count positions in the visible text: "Hello world" is 0 to 10, the line break 11,
  // "second" starts at 12, the link "line" at 19, "&" is 24 and "more" ends at 29, which makes 30
  // characters.
  LabelSelection() {
    Label = new TKxLabel(&Window);
    Label->setColor(Qt::white);
    Label->setCaption(QStringLiteral("Hello <b>world</b><br>second <a>line</a> &amp; more"));
    Label->setSelectable(true);
    Window.resize(Label->width() + 20, Label->height() + 20);
    Window.show();
    // EXPECT rather than ASSERT, because ASSERT returns from its function and does not compile in
    // a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
  }
  // The middle of the line at text position P, in widget coordinates.
  QPoint At(int P) const {
    // Position P is the left edge of character P, the place of a caret before it. The engine's
    // coordinates start at the text origin, which is added to get widget coordinates.
    const kx::TCaretPlace Place = kxqttest::EngineOf(*Label).PointAtPosition(P);
    return QPoint(Place.X, (Place.Top + Place.Bottom) / 2) + kxqttest::TextOriginOf(*Label);
  }
  void Press(QPoint P, QEvent::Type Type = QEvent::MouseButtonPress) {
    kxqttest::SendMouse(*Label, Type, P, Qt::LeftButton, Qt::LeftButton);
  }
  // As in Qt's own events, a move names no button as its cause but the left one as held, while a
  // release names the left one and leaves none held.
  void Drag(QPoint P) { kxqttest::SendMouse(*Label, QEvent::MouseMove, P, Qt::NoButton, Qt::LeftButton); }
  void Release(QPoint P) { kxqttest::SendMouse(*Label, QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton); }

  QWidget Window;
  TKxLabel* Label = nullptr;
};

TEST_F(LabelSelection, DragAcrossTwoLinesThenCtrlCCopiesBothFlavours) {
  EXPECT_FALSE(TKxLabel().selectable());  // off by default
  QSignalSpy Changed(Label, &TKxLabel::selectionChanged);
  Press(At(6));
  // The anchor stays at 6, before "world". The drag passes 9 and ends at 15, after "sec", so the
  // selection changes at least twice.
  Drag(At(9));
  Drag(At(15));
  Release(At(15));
  EXPECT_EQ(Label->selectedText(), QStringLiteral("world\nsec"));
  EXPECT_TRUE(Label->hasSelectedText());
  EXPECT_GE(Changed.count(), 2);
  // Emptied first, so that older clipboard text cannot pass for a copy that did not happen.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(Label, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(Data, nullptr);
  EXPECT_EQ(Data->text(), QStringLiteral("world\nsec"));
  ASSERT_TRUE(Data->hasHtml());
  EXPECT_TRUE(Data->html().contains(QStringLiteral("<span style=\"font-weight:bold\">world</span><br>sec")))
      << Data->html().toStdString();
  // Shift with the arrows goes on from there.
  QTest::keyClick(Label, Qt::Key_Right, Qt::ShiftModifier);
  // The anchor is still 6 and the caret goes from 15 to 16, which adds the "o".
  EXPECT_EQ(Label->selectedText(), QStringLiteral("world\nseco"));
  QTest::keyClick(Label, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Label->selectedText(), QStringLiteral("Hello world\nsecond line & more"));
}

TEST_F(LabelSelection, DoubleClickSelectsAWordAndATripleClickTheParagraph) {
  const QPoint P = At(14);
  Press(P);
  Release(P);
  // Qt sends a double click in place of the second press. The plain press that follows at the same
  // point is the third of the triple click.
  Press(P, QEvent::MouseButtonDblClick);
  Release(P);
  EXPECT_EQ(Label->selectedText(), QStringLiteral("second"));
  Press(P);
  Release(P);
  EXPECT_EQ(Label->selectedText(), QStringLiteral("second line & more"));
}

TEST_F(LabelSelection, ALinkStillClicksWithoutADrag) {
  QSignalSpy Clicked(Label, &TKxLabel::linkClicked);
  const QPoint Link = At(20);  // inside "line"
  Press(Link);
  Release(Link);
  ASSERT_EQ(Clicked.count(), 1);
  EXPECT_EQ(Clicked[0][0].toInt(), 1);
  EXPECT_FALSE(Label->hasSelectedText());
  Press(At(19));
  Drag(At(22));
  Release(At(22));
  EXPECT_EQ(Clicked.count(), 1);
  // Both ends of the drag, 19 and 22, lie on the link, yet it selects text and is not taken for a
  // click.
  EXPECT_EQ(Label->selectedText(), QStringLiteral("lin"));
}

TEST_F(LabelSelection, AssistiveToolsReadAndSetTheSelection) {
  QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(Label);
  ASSERT_NE(Accessible, nullptr);
  QAccessibleTextInterface* Text = Accessible->textInterface();
  ASSERT_NE(Text, nullptr);
  EXPECT_EQ(Text->characterCount(), 30);
  EXPECT_EQ(Text->text(6, 14), QStringLiteral("world\nse"));
  EXPECT_EQ(Text->selectionCount(), 0);
  // This takes a start and a length, so the end is 6 + 5 = 11, while the accessible setSelection
  // below takes a start and an end.
  Label->setSelection(6, 5);
  ASSERT_EQ(Text->selectionCount(), 1);
  int Start = -1, End = -1;
  Text->selection(0, &Start, &End);
  EXPECT_EQ(Start, 6);
  EXPECT_EQ(End, 11);
  Text->setSelection(0, 12, 18);
  EXPECT_EQ(Label->selectedText(), QStringLiteral("second"));
  EXPECT_EQ(Text->cursorPosition(), 18);
  // The rectangle of a character holds the point that finds it.
  const QRect Box = Text->characterRect(13);
  ASSERT_FALSE(Box.isEmpty());
  // Position 13 is the "e" of "second". One pixel in from the left edge keeps the point nearer to
  // 13 than to 14. Both calls use screen coordinates.
  EXPECT_EQ(Text->offsetAtPoint(Box.topLeft() + QPoint(1, Box.height() / 2)), 13);
  Text->removeSelection(0);
  EXPECT_FALSE(Label->hasSelectedText());
}

QImage Render(TKxLabel& L, const QRect& Source) {
  QImage I(Source.size(), QImage::Format_RGB32);
  // A colour the test gives to nothing else, so a pixel that is painted in one picture and left
  // out in another shows up as a difference.
  I.fill(QColor(1, 2, 3));
  L.render(&I, QPoint(), QRegion(Source));
  return I;
}

TEST_F(LabelSelection, HighlightInThePaletteColoursAlsoInPartialRepaints) {
  QPalette Palette = Label->palette();
  const QColor Highlight(20, 160, 40);
  Palette.setColor(QPalette::Highlight, Highlight);
  Palette.setColor(QPalette::HighlightedText, QColor(250, 250, 0));
  Label->setPalette(Palette);
  Label->setSelection(3, 11);  // from 3, 11 long: "lo world\nse"
  const QRect All = Label->rect();
  const QImage Full = Render(*Label, All);
  const int Highlighted =
      kxqttest::CountPixels(Full, All, [&](QRgb Pixel) { return kxqttest::IsExactly(Pixel, Highlight); });
  EXPECT_GT(Highlighted, 0);
  EXPECT_GT(
      kxqttest::CountPixels(Full, All, [](QRgb Pixel) { return kxqttest::IsExactly(Pixel, QColor(250, 250, 0)); }), 0);
  // The line break is selected: a space's width past "world" is highlighted.
  const QRect LineEnd(At(11).x() + 1, At(11).y() - 2, 2, 4);
  EXPECT_EQ(kxqttest::CountPixels(Full, LineEnd, [&](QRgb Pixel) { return kxqttest::IsExactly(Pixel, Highlight); }),
            LineEnd.width() * LineEnd.height());
  // Nothing after the selection's end on line 1 is highlighted.
  const QRect After(At(14).x() + 1, At(14).y() - 2, All.width(), 4);
  // The selection ends at 3 + 11 = 14. The strip is as wide as the label and starts inside it, so
  // it is cut to the label's area before counting.
  EXPECT_EQ(kxqttest::CountPixels(Full, After & All, [&](QRgb Pixel) { return kxqttest::IsExactly(Pixel, Highlight); }),
            0);
  std::mt19937 Random(7);
  for (int N = 0; N < 40; ++N) {
    std::uniform_int_distribution<int> X(0, All.width() - 1), Y(0, All.height() - 1);
    const QPoint Origin(X(Random), Y(Random));
    // Even rounds use strips of one to three pixels, which can cut through a letter; odd rounds go
    // up to the full width. The origin lies inside the label and both sizes are at least 1, so the
    // cut rectangle is never empty.
    std::uniform_int_distribution<int> W(1, N % 2 == 0 ? 3 : All.width()), H(1, All.height());
    const QRect Source = QRect(Origin, QSize(W(Random), H(Random))) & All;
    ASSERT_EQ(Render(*Label, Source), Full.copy(Source))
        << "rectangle " << Source.x() << "," << Source.y() << " " << Source.width() << "x" << Source.height();
  }
}

}  // namespace
