// SPDX-License-Identifier: MIT
// The label widget at its edges, as an application meets them: size hints
// right after a property write, a press and a release on either side of the
// label's border, text that overflows its margins or a style sheet's frame,
// mouse positions between pixels, selecting after selectable was turned off
// and on, the caret in combining sequences, Alt with the arrows, and the
// panel's children changed by a handler while it tells them of a change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

constexpr const char16_t* kWrapped = u"one <b>two</b> three\tfour <a>five six</a> seven  eight nine ten eleven";

struct TWriteCase {
  const char* Name;
  std::function<void(TKxLabel&)> Write;
};

// A wrapping label answers its size hints from its text as it stands after
// every write, the same as a label made in that state at once.
TEST(LabelEdges, SizeHintsFollowEveryWriteAtOnce) {
  const TWriteCase Cases[] = {
      {"tab width", [](TKxLabel& L) { L.setTabWidth(40); }},
      {"compress spaces", [](TKxLabel& L) { L.setCompressSpaces(true); }},
      {"max width", [](TKxLabel& L) { L.setMaxWidth(60); }},
      {"caption", [](TKxLabel& L) { L.setCaption(QStringLiteral("a much longer caption than before, wrapping")); }},
      {"font", [](TKxLabel& L) { L.setFont(QFont(QStringLiteral("DejaVu Sans"), 14)); }},
      {"direction", [](TKxLabel& L) { L.setTextDirection(Qt::RightToLeft); }},
      {"link font",
       [](TKxLabel& L) {
         QFont Big;
         Big.setPointSize(16);
         L.setLinkFontNormal(Big);
       }},
  };
  for (const TWriteCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TKxLabel L;
    L.setAutoSizeWidth(false);
    L.setCaption(QString::fromUtf16(kWrapped));
    // Asked before the write: kept sizes must not survive it.
    for (const int W : {50, 120, 400}) L.heightForWidth(W);
    L.sizeHint();
    C.Write(L);
    TKxLabel Fresh;
    Fresh.setAutoSizeWidth(false);
    Fresh.setCaption(QString::fromUtf16(kWrapped));
    C.Write(Fresh);
    for (const int W : {50, 120, 400}) EXPECT_EQ(L.heightForWidth(W), Fresh.heightForWidth(W)) << W;
    EXPECT_EQ(L.sizeHint(), Fresh.sizeHint());
    EXPECT_EQ(L.minimumSizeHint(), Fresh.minimumSizeHint());
  }
}

// A click is a press and a release inside the label, on the same link: a
// press inside whose release comes outside (Qt still sends it to the label)
// is no click.
TEST(LabelEdges, PressAndReleaseOnEitherSideOfTheBorderAreNoClick) {
  TKxLabel L;
  L.setCaption(QStringLiteral("<a>link</a>"));
  kxqttest::Grab(L);
  QSignalSpy Links(&L, &TKxLabel::linkClicked);
  QSignalSpy Clicks(&L, &TKxLabel::clicked);
  const QPoint Inside(3, L.height() / 2);
  const QPoint Outside(L.width() + 5, L.height() / 2);
  kxqttest::Click(L, Inside, Outside);
  EXPECT_EQ(Links.count(), 0);
  kxqttest::Click(L, Inside, QPoint(3, -4));
  EXPECT_EQ(Links.count(), 0);
  kxqttest::Click(L, Inside, QPoint(3, L.height() + 3));
  EXPECT_EQ(Links.count(), 0);
  EXPECT_EQ(Clicks.count(), 0);
  kxqttest::Click(L, Inside, Inside);
  EXPECT_EQ(Links.count(), 1);
  EXPECT_EQ(Clicks.count(), 1);
}

// Text that does not fit its box stays inside it: the margins and a style
// sheet's border and padding show no ink.
TEST(LabelEdges, OverflowingTextStaysInsideItsFrame) {
  struct TFrameCase {
    const char* Name;
    std::function<void(TKxLabel&)> Setup;
  };
  const TFrameCase Cases[] = {
      {"contents margins", [](TKxLabel& L) { L.setContentsMargins(9, 7, 11, 6); }},
      {"style sheet", [](TKxLabel& L) { L.setStyleSheet(QStringLiteral("border: 4px solid white; padding: 5px")); }},
  };
  for (const TFrameCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    QWidget Window;
    auto* L = new TKxLabel(&Window);
    L->setColor(Qt::white);
    C.Setup(*L);
    L->setAutoSizeWidth(false);
    L->setAutoSizeHeight(false);
    L->setCaption(QStringLiteral("<fs:20>Wwwwwwwwwwwwwwwwwwwwwwwwwwww<br>second line<br>third line<br>fourth</fs>"));
    L->setGeometry(0, 0, 90, 40);
    Window.resize(100, 50);
    Window.show();
    QApplication::processEvents();
    const QImage Shown = kxqttest::Grab(*L);
    const QRect Inside = L->contentsRect().marginsRemoved(kxqttest::TextFrameOf(*L) - L->contentsMargins());
    int Ink = 0;
    int Outside = 0;
    for (int Y = 0; Y < Shown.height(); ++Y)
      for (int X = 0; X < Shown.width(); ++X) {
        if (kxqttest::IsExactly(Shown.pixel(X, Y), Qt::white)) continue;
        (Inside.contains(X, Y) ? Ink : Outside) += 1;
      }
    EXPECT_GT(Ink, 0);
    EXPECT_EQ(Outside, 0);
  }
}

// Mouse positions between pixels (high-DPI screens, tablets) count for the
// pixel they fall in: the last pixel of a link still hovers it.
TEST(LabelEdges, FractionalMousePositionsCountForTheirPixel) {
  TKxLabel L;
  L.setCaption(QStringLiteral("<a>link</a> plain text"));
  kxqttest::Grab(L);
  const QRect Box = kxqttest::ToQRect(kxqttest::EngineOf(L).LinkRects()[0]->Rect);
  auto MoveTo = [&](QPointF P) {
    QMouseEvent Event(QEvent::MouseMove, P, L.mapToGlobal(P), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&L, &Event);
    return kxqttest::EngineOf(L).HoveredLink();
  };
  EXPECT_EQ(MoveTo(QPointF(Box.left() + 0.4, Box.center().y() + 0.7)), 1);
  EXPECT_EQ(MoveTo(QPointF(Box.right() + 0.9, Box.center().y())), 1);  // the box's right edge is hovered
  EXPECT_EQ(MoveTo(QPointF(Box.right() + 2.2, Box.center().y())), 0);
  EXPECT_EQ(MoveTo(QPointF(Box.left() + 1.5, -0.5)), 0);  // above the label
}

// Turning selectable off drops the selection; on again, nothing old comes
// back and a new selection works.
TEST(LabelEdges, SelectableOffAndOnStartsAfresh) {
  TKxLabel L;
  L.setCaption(QStringLiteral("select some of this text"));
  L.setSelectable(true);
  L.setSelection(0, 6);
  ASSERT_EQ(L.selectedText(), QStringLiteral("select"));
  const QImage Selected = kxqttest::Grab(L);
  L.setSelectable(false);
  EXPECT_FALSE(L.hasSelectedText());
  const QImage Plain = kxqttest::Grab(L);
  EXPECT_NE(kxqttest::PixelDifference(Selected, Plain), "");
  L.setSelectable(true);
  EXPECT_FALSE(L.hasSelectedText());
  EXPECT_EQ(kxqttest::PixelDifference(kxqttest::Grab(L), Plain), "");
  L.setSelection(7, 4);
  EXPECT_EQ(L.selectedText(), QStringLiteral("some"));
}

void Key(TKxLabel& L, int Key, Qt::KeyboardModifiers Modifiers) {
  QKeyEvent Press(QEvent::KeyPress, Key, Modifiers);
  QCoreApplication::sendEvent(&L, &Press);
}

// The caret moves by characters as a reader sees them: a letter with its
// combining marks, an emoji sequence, is one step. Alt with an arrow is not
// the label's (applications and styles use it).
TEST(LabelEdges, KeyboardCaretStepsOverWholeCharactersAndLeavesAltArrows) {
  TKxLabel L;
  L.setCaption(QString::fromUtf16(u"e\u0301a\u0308\u0323 \U0001F468\u200D\U0001F469\u200D\U0001F467 x"));
  L.setSelectable(true);
  L.setFocus();
  L.setSelection(0, 0);
  std::vector<int> Stops;
  for (int I = 0; I < 6; ++I) {
    Key(L, Qt::Key_Right, Qt::ShiftModifier);
    Stops.push_back(kxqttest::EngineOf(L).SelectionPosition());
  }
  EXPECT_EQ(Stops, (std::vector<int>{2, 5, 6, 14, 15, 16}));
  L.setSelection(0, 0);
  Key(L, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(kxqttest::EngineOf(L).SelectionPosition(), 0);
}

// A handler that deletes the panel's other children while the panel tells
// them its colour changed: the rest are told, the deleted ones are not.
TEST(LabelEdges, APanelTellsItsChildrenWhileAHandlerDeletesSome) {
  auto* Panel = new kxqt::TKxPanel;
  auto* First = new TKxLabel(Panel);
  QPointer<TKxLabel> Second = new TKxLabel(Panel);
  QPointer<TKxLabel> Third = new TKxLabel(Panel);
  int Told = 0;
  QObject::connect(First, &TKxLabel::colorChanged, First, [&] {
    ++Told;
    delete Second.data();
  });
  QObject::connect(Third, &TKxLabel::colorChanged, Third, [&] { ++Told; });
  Panel->setColor(QColor(10, 20, 30));
  EXPECT_TRUE(Second.isNull());
  ASSERT_FALSE(Third.isNull());
  EXPECT_EQ(Third->color(), QColor(10, 20, 30));
  EXPECT_EQ(Told, 2);
  delete Panel;
}

}  // namespace
