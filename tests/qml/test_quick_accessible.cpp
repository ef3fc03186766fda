// SPDX-License-Identifier: MIT
// What assistive tools see of the QML label through QAccessible, as of the
// widget: static text named by its visible text (Accessible.name wins), one
// Link child per link with its text, area and a press action, the text
// interface; and the label in the window's accessible tree, answered for
// by its own interface rather than Qt Quick's.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>

#include "kx_label_item_accessible.h"
#include "quick_test_util.h"

namespace {

using kxqt::TKxLabelItem;
using kxquicktest::TScene;

TEST(QuickAccessible, StaticTextWithOneLinkChildPerLink) {
  TScene Scene(
      "KxLabel { objectName: 'label'; x: 20; y: 10; text: '<b>Click</b> <a>here (1)</a> or<br><a>x &amp; y</a>' }");
  TKxLabelItem& Label = Scene.Label();
  QAccessibleInterface* I = QAccessible::queryAccessibleInterface(&Label);
  ASSERT_NE(I, nullptr);
  EXPECT_TRUE(I->isValid());
  EXPECT_EQ(I->role(), QAccessible::StaticText);
  EXPECT_EQ(I->text(QAccessible::Name), QStringLiteral("Click here (1) or\nx & y"));
  EXPECT_TRUE(I->state().readOnly);
  EXPECT_EQ(
      I->rect(),
      Label.mapRectToScene(Label.boundingRect()).toAlignedRect().translated(Scene.Window().mapToGlobal(QPoint(0, 0))));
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
    EXPECT_EQ(I->childAt(Area.center().x(), Area.center().y()), Link);
  }

  // The press action reports the link as a click would.
  QSignalSpy Clicks(&Label, &TKxLabelItem::linkClicked);
  auto* Action = I->child(1)->actionInterface();
  ASSERT_NE(Action, nullptr);
  Action->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_EQ(Clicks.size(), 1);
  EXPECT_EQ(Clicks.at(0).at(0).toInt(), 2);
  EXPECT_EQ(Clicks.at(0).at(1).toString(), QStringLiteral("x & y"));

  // The text interface gives the text as copying gives it.
  QAccessibleTextInterface* Text = I->textInterface();
  ASSERT_NE(Text, nullptr);
  EXPECT_EQ(Text->text(0, Text->characterCount()), QStringLiteral("Click here (1) or\nx & y"));
  const QRect First = Text->characterRect(0);
  EXPECT_FALSE(First.isEmpty());
  EXPECT_EQ(Text->offsetAtPoint(First.center()), 0);
}

TEST(QuickAccessible, AccessibleNameWins) {
  TScene Scene("KxLabel { objectName: 'label'; text: 'Hello <a>world</a>'; Accessible.name: 'Greeting' }");
  QAccessibleInterface* I = QAccessible::queryAccessibleInterface(&Scene.Label());
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(I->role(), QAccessible::StaticText);
  EXPECT_EQ(I->text(QAccessible::Name), QStringLiteral("Greeting"));
  EXPECT_EQ(I->childCount(), 1);
}

// Depth-first search of the accessible tree under Root for Item's interface.
QAccessibleInterface* FindIn(QAccessibleInterface* Root, QObject* Item, int Depth = 0) {
  if (Root == nullptr || Depth > 20) return nullptr;
  if (Root->object() == Item) return Root;
  for (int I = 0; I < Root->childCount(); ++I)
    if (QAccessibleInterface* Found = FindIn(Root->child(I), Item, Depth + 1)) return Found;
  return nullptr;
}

// Accessibility is active while a screen reader listens; the offscreen
// platform has none, so the test puts the label into the tree as an active
// one does.
TEST(QuickAccessible, AScreenReaderFindsTheLabelInTheWindowsTree) {
  TScene Scene(
      "Column { Text { text: 'A heading' }\n"
      "  Item { width: 200; height: 40; KxLabel { objectName: 'label'; text: 'Read <a>this</a>' } } }");
  kxqt::MakeItemAccessible(Scene.Label(), true);
  QAccessibleInterface* Window = QAccessible::queryAccessibleInterface(&Scene.Window());
  ASSERT_NE(Window, nullptr);
  QAccessibleInterface* Found = FindIn(Window, &Scene.Label());
  ASSERT_NE(Found, nullptr) << "the label is not in the window's accessible tree";
  EXPECT_EQ(Found->role(), QAccessible::StaticText);
  EXPECT_EQ(Found->childCount(), 1);
  EXPECT_EQ(Found->child(0)->text(QAccessible::Name), QStringLiteral("this"));
  // Its parent leads back up to the window.
  QAccessibleInterface* Up = Found;
  for (int Steps = 0; Up != nullptr && Up != Window && Steps < 20; ++Steps) Up = Up->parent();
  EXPECT_EQ(Up, Window);
}

}  // namespace
