// SPDX-License-Identifier: MIT
// What assistive tools see through QAccessible: the label as static text
// with its visible text, one Link child per link with its text, area and a
// press action; the panel as a grouping.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

// Each test fetches a widget's interface from QAccessible and checks it against what the widget
// itself reports: linkBounds, focusedLink and the linkClicked signal. Links are numbered from 1 in
// the label's API but from 0 as accessible children, so link N is child N - 1 throughout.
// Accessible rectangles are in screen coordinates, which is why OnScreen maps a label rectangle's
// corner to global and keeps its size.
QRect OnScreen(const TKxLabel& L, const QRect& Local) { return QRect(L.mapToGlobal(Local.topLeft()), Local.size()); }

TEST(LabelAccessible, StaticTextNamedByItsVisibleTextWithOneLinkChildPerLink) {
  TKxLabel L;
  // The name expected below shows the conversion: tags vanish, <br> becomes a line break and &amp;
  // a plain ampersand.
  L.setCaption(QStringLiteral("<b>Click</b> <a>here (1)</a> or<br><a>x &amp; y</a> <fs:12>now</fs>"));
  L.show();
  QAccessibleInterface* I = QAccessible::queryAccessibleInterface(&L);
  ASSERT_NE(I, nullptr);
  EXPECT_TRUE(I->isValid());
  EXPECT_EQ(I->role(), QAccessible::StaticText);
  EXPECT_EQ(I->text(QAccessible::Name), QStringLiteral("Click here (1) or\nx & y now"));
  ASSERT_EQ(I->childCount(), 2);

  const QString Names[] = {QStringLiteral("here (1)"), QStringLiteral("x & y")};
  for (int N = 1; N <= 2; ++N) {
    QAccessibleInterface* Link = I->child(N - 1);
    ASSERT_NE(Link, nullptr);
    EXPECT_EQ(Link->role(), QAccessible::Link);
    EXPECT_EQ(Link->text(QAccessible::Name), Names[N - 1]);
    EXPECT_EQ(Link->parent(), I);
    EXPECT_EQ(I->indexOfChild(Link), N - 1);
    EXPECT_EQ(I->child(N - 1), Link) << "the same interface every time";
    const QRect Area = Link->rect();
    EXPECT_FALSE(Area.isEmpty());
    EXPECT_EQ(Area, OnScreen(L, L.linkBounds(N)));
    // Hit testing must agree with rect(): the centre of a link's area leads back to that same
    // link.
    EXPECT_EQ(I->childAt(Area.center().x(), Area.center().y()), Link);
    EXPECT_TRUE(Link->state().linked);
  }
  // The point (1, 1) lies in the label's corner, over the unlinked first word, so no child is
  // found there.
  EXPECT_EQ(I->childAt(L.mapToGlobal(QPoint(1, 1)).x(), L.mapToGlobal(QPoint(1, 1)).y()), nullptr);

  // An accessible name set on the widget wins.
  L.setAccessibleName(QStringLiteral("Greeting"));
  EXPECT_EQ(I->text(QAccessible::Name), QStringLiteral("Greeting"));
}

TEST(LabelAccessible, PressingALinkReportsItAsAClickWould) {
  TKxLabel L;
  L.setCaption(QStringLiteral("<a>one</a> and <a>two  words</a>"));
  QSignalSpy Clicked(&L, &TKxLabel::linkClicked);
  // Child 1 is the second link, hence the index 2 expected from the signal.
  QAccessibleInterface* Link = QAccessible::queryAccessibleInterface(&L)->child(1);
  ASSERT_NE(Link, nullptr);
  QAccessibleActionInterface* Actions = Link->actionInterface();
  ASSERT_NE(Actions, nullptr);
  EXPECT_EQ(Actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  Actions->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_EQ(Clicked.count(), 1);
  EXPECT_EQ(Clicked.at(0).at(0).toInt(), 2);
  // The double space in the caption survives in the reported text.
  EXPECT_EQ(Clicked.at(0).at(1).toString(), QStringLiteral("two  words"));
  // An unknown action name must be ignored, so the count stays at 1.
  Actions->doAction(QStringLiteral("no such action"));
  EXPECT_EQ(Clicked.count(), 1);
}

TEST(LabelAccessible, ChildrenFollowTheCaptionAndDieWithTheLabel) {
  auto L = std::make_unique<TKxLabel>();
  L->setCaption(QStringLiteral("<a>a</a> <a>b</a> <a>c</a>"));
  QAccessibleInterface* I = QAccessible::queryAccessibleInterface(L.get());
  ASSERT_EQ(I->childCount(), 3);
  // Keep the id rather than the pointer: an id can still be looked up after its interface is gone,
  // when a pointer would dangle.
  const QAccessible::Id Third = QAccessible::uniqueId(I->child(2));
  L->setCaption(QStringLiteral("just <a>one</a>"));
  EXPECT_EQ(I->childCount(), 1);
  EXPECT_EQ(I->child(0)->text(QAccessible::Name), QStringLiteral("one"));
  // With one link left, index 1 is past the end and gives null rather than a stale child.
  EXPECT_EQ(I->child(1), nullptr);
  // The id still resolves while the label lives, but to an interface that reports itself invalid.
  // Only destroying the label, below, makes the lookup return null.
  EXPECT_FALSE(QAccessible::accessibleInterface(Third)->isValid()) << "link 3 is gone";
  L.reset();
  EXPECT_EQ(QAccessible::accessibleInterface(Third), nullptr);
}

TEST(LabelAccessible, TheKeyboardFocusedLinkIsTheFocusChild) {
  QWidget Window;
  auto* L = new TKxLabel(&Window);
  L->setCaption(QStringLiteral("<a>one</a> <a>two</a>"));
  L->setKeyboardLinks(true);
  Window.show();
  Window.activateWindow();
  // Keyboard focus takes effect only in an active window, so the test stops here if activation
  // fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  L->setFocus(Qt::TabFocusReason);
  // Focus arriving by Tab lands on link 1, so a single Tab key press moves it on to link 2, which
  // is child 1.
  QTest::keyClick(L, Qt::Key_Tab);
  ASSERT_EQ(L->focusedLink(), 2);
  QAccessibleInterface* I = QAccessible::queryAccessibleInterface(L);
  EXPECT_EQ(I->focusChild(), I->child(1));
  EXPECT_TRUE(I->child(1)->state().focused);
  EXPECT_FALSE(I->child(0)->state().focused);
  // A link without the focus still has to announce that it can take it.
  EXPECT_TRUE(I->child(0)->state().focusable);
}

TEST(PanelAccessible, IsAGrouping) {
  // The panel is never shown; its role must be available without that.
  kxqt::TKxPanel P;
  QAccessibleInterface* I = QAccessible::queryAccessibleInterface(&P);
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(I->role(), QAccessible::Grouping);
}

}  // namespace
