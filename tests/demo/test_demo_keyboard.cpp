// SPDX-License-Identifier: MIT
// The test tool for keyboard users and markup authors: Tab reaches and
// Enter activates every link of the sample text, and the status line under
// the memo shows what the markup check finds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>

#include "demo_test_util.h"

namespace kxdemotest {
namespace {

using kxdemo::TMainForm;

class DemoKeyboard : public ::testing::Test {
 protected:
  DemoKeyboard() {
    M.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&M));
  }

  void Press(Qt::Key Key) {
    QWidget* Focus = QApplication::focusWidget();
    ASSERT_NE(Focus, nullptr);
    QTest::keyClick(Focus, Key);
  }

  TShownForm F;
  TMainForm& M = *F.Form;
  kxqt::TKxLabel& T = *M.TestLabel();
  kxqt::TKxLabel& H = *M.HelpLabel();
};

TEST_F(DemoKeyboard, FromTheMemoTabReachesAndEnterActivatesEverySampleLink) {
  EXPECT_TRUE(T.keyboardLinks());
  EXPECT_TRUE(H.keyboardLinks());
  M.Memo1->setFocus();
  // Through the settings to the test label: a bounded number of Tabs.
  for (int I = 0; I < 20 && QApplication::focusWidget() != &T; ++I) Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &T);
  for (int N = 1; N <= 3; ++N) {
    EXPECT_EQ(T.focusedLink(), N);
    Press(Qt::Key_Return);
    ASSERT_EQ(F.Dialogs.Messages.size(), static_cast<std::size_t>(N));
    EXPECT_EQ(F.Dialogs.Messages.back(), TMainForm::LinkMessage(N, QStringLiteral("here (%1)").arg(N)));
    Press(Qt::Key_Tab);
  }
  // After the last sample link: the help text's link, then back again.
  EXPECT_EQ(QApplication::focusWidget(), &H);
  EXPECT_EQ(H.focusedLink(), 1);
  Press(Qt::Key_Space);
  EXPECT_EQ(F.Dialogs.Messages.back(), TMainForm::LinkMessage(1, QStringLiteral("Link")));
  Press(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), &T);
  EXPECT_EQ(T.focusedLink(), 3);
}

TEST_F(DemoKeyboard, TheHelpTextScrollsToItsFocusedLink) {
  M.ScrollBox1->SetVertPosition(M.ScrollBox1->VertRange());
  ASSERT_GT(M.ScrollBox1->VertPosition(), 0);
  M.Memo1->SetText(QStringLiteral("<a>last</a>"));  // one stop, then the help text
  T.setFocus(Qt::TabFocusReason);
  ASSERT_EQ(T.focusedLink(), 1);
  Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &H);
  const QRect Link = H.linkBounds(H.focusedLink());
  ASSERT_FALSE(Link.isEmpty());
  const int Top = M.ScrollBox1->VertPosition();
  EXPECT_LE(Top, Link.top());
  EXPECT_LE(Link.bottom(), Top + M.ScrollBox1->viewport()->height());
}

TEST_F(DemoKeyboard, StatusLineShowsTheCountAndTheFirstFinding) {
  QLabel& S = *M.MarkupStatus;
  EXPECT_EQ(S.parentWidget(), M.Panel5);
  EXPECT_EQ(S.geometry(), QRect(0, 0, M.Panel5->width(), 16));
  EXPECT_EQ(S.text(), QStringLiteral("Markup check: no problems."));
  EXPECT_TRUE(S.toolTip().isEmpty());

  M.Memo1->SetText(QStringLiteral("Hi <bx>y\n</b> ok"));
  EXPECT_EQ(S.text(), QStringLiteral("Markup check: 2 problems. Line 1, column 4: broken tag '<b': unexpected "
                                     "'x'; shown as text"));
  EXPECT_EQ(S.toolTip(), QStringLiteral("Line 1, column 4: broken tag '<b': unexpected 'x'; shown as text\n"
                                        "Line 2, column 1: '</b>' closes nothing: bold is off"));

  M.Memo1->SetText(QStringLiteral("<fs:12"));
  EXPECT_TRUE(S.text().startsWith(QStringLiteral("Markup check: 1 problem. Line 1, column 1: incomplete tag")));

  M.Memo1->SetText(QStringLiteral("<b>fine</b>"));
  EXPECT_EQ(S.text(), QStringLiteral("Markup check: no problems."));
  // The line lives inside Panel5: the controls keep their places.
  EXPECT_EQ(M.Panel5->height(), 16);
  EXPECT_EQ(M.Panel3->y(), M.Panel5->y() + 16);
}

TEST_F(DemoKeyboard, ALongFindingIsCutToTheLineWidth) {
  QString Many;
  for (int I = 0; I < 40; ++I) Many += QStringLiteral("<x%1 ").arg(I);
  M.Memo1->SetText(QStringLiteral("<fc:cl") + QString(200, QLatin1Char('z')) + QStringLiteral("> ") + Many);
  QLabel& S = *M.MarkupStatus;
  EXPECT_TRUE(S.text().startsWith(QStringLiteral("Markup check: 41 problems.")));
  EXPECT_LE(S.fontMetrics().horizontalAdvance(S.text()), S.width());
  EXPECT_TRUE(S.toolTip().endsWith(QStringLiteral("... and 21 more")));
}

}  // namespace
}  // namespace kxdemotest
