// SPDX-License-Identifier: MIT
// Selecting the test label's text: the Selectable check box, a drag and
// Ctrl+C that give both clipboard flavours, and the label's own entries in
// the test tool's context menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <memory>

#include "demo_test_util.h"
#include "kx_label_widget_p.h"

namespace kxdemotest {
namespace {

class DemoSelecting : public ::testing::Test {
 protected:
  DemoSelecting() {
    M.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&M));
  }

  TShownForm F;
  kxdemo::TMainForm& M = *F.Form;
  kxqt::TKxLabel& T = *M.TestLabel();

  // The middle of the line at the start of the first Word of the label's
  // text (plus Offset characters), in the label's coordinates.
  QPoint At(const QString& Word, int Offset = 0) const {
    const kx::TKxLabel& Engine = kxqt::TKxLabelPrivate::Of(T).Engine();
    const int P = static_cast<int>(Engine.PlainText(0, Engine.TextLength()).find(Word.toStdU16String())) + Offset;
    EXPECT_GE(P, Offset) << Word.toStdString();
    const kx::TCaretPlace Place = Engine.PointAtPosition(P);
    return QPoint(Place.X, (Place.Top + Place.Bottom) / 2);
  }
  QStringList MenuEntries(QMenu& Menu) const {
    QStringList Texts;
    for (const QAction* A : Menu.actions()) Texts << (A->isSeparator() ? QStringLiteral("-") : A->text());
    return Texts;
  }
};

TEST_F(DemoSelecting, TheCheckBoxSwitchesTheLabel) {
  EXPECT_FALSE(T.selectable());
  M.SelectableCB->click();
  EXPECT_TRUE(T.selectable());
  T.selectAll();
  M.SelectableCB->click();
  EXPECT_FALSE(T.selectable());
  EXPECT_FALSE(T.hasSelectedText());
}

TEST_F(DemoSelecting, DraggingOverTheSampleThenCtrlCCopiesPlainTextAndHtml) {
  M.SelectableCB->click();
  // From "Unicode" on line 2 to the middle of "Links" on line 3, as a user
  // drags: through the window, which gives the label the focus.
  const QPoint From = At(QStringLiteral("Unicode")), To = At(QStringLiteral("Links"), 3);
  QTest::mouseMove(&T, From);
  QTest::mousePress(&T, Qt::LeftButton, Qt::NoModifier, From);
  QTest::mouseMove(&T, (From + To) / 2);
  QTest::mouseMove(&T, To);
  QTest::mouseRelease(&T, Qt::LeftButton, Qt::NoModifier, To);
  EXPECT_TRUE(T.hasFocus());  // the keys that copy reach it
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(Data, nullptr);
  // The memo's line end before "Links" shows as a space.
  EXPECT_EQ(Data->text().toStdString(), "Unicode and UTF8.\n   Lin");
  ASSERT_TRUE(Data->hasHtml());
  const QString Html = Data->html();
  EXPECT_TRUE(Html.contains(QStringLiteral("<span style=\"font-weight:bold\">Unicode</span>"))) << Html.toStdString();
  EXPECT_TRUE(Html.contains(QStringLiteral("<br>"))) << Html.toStdString();
  EXPECT_TRUE(Html.contains(QStringLiteral("Lin"))) << Html.toStdString();
  // The link click message does not come with a drag.
  EXPECT_TRUE(F.Dialogs.Messages.empty());
}

TEST_F(DemoSelecting, TheContextMenuKeepsTheLabelsOwnEntries) {
  const QString Save = QStringLiteral("Save as PDF, SVG or PNG...");
  {
    const std::unique_ptr<QMenu> Menu(M.MakeTestLabelMenu(At(QStringLiteral("here (1)"), 1)));
    EXPECT_EQ(MenuEntries(*Menu), QStringList{Save});  // not selectable: nothing to copy
  }
  M.SelectableCB->click();
  {
    const std::unique_ptr<QMenu> Menu(M.MakeTestLabelMenu(At(QStringLiteral("label"))));
    EXPECT_EQ(MenuEntries(*Menu),
              (QStringList{QStringLiteral("&Copy"), QStringLiteral("Select &All"), QStringLiteral("-"), Save}));
    EXPECT_FALSE(Menu->actions()[0]->isEnabled());  // nothing selected yet
    Menu->actions()[1]->trigger();
    EXPECT_EQ(T.selectedText().left(12), QStringLiteral("KxLabel test"));
  }
  {
    // Over a link, its text can be copied.
    const std::unique_ptr<QMenu> Menu(M.MakeTestLabelMenu(At(QStringLiteral("here (2)"), 1)));
    ASSERT_EQ(MenuEntries(*Menu).size(), 5);
    EXPECT_EQ(Menu->actions()[2]->text(), QStringLiteral("Copy &Link Text"));
    Menu->actions()[2]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("here (2)"));
    Menu->actions()[0]->trigger();  // Copy, with everything selected
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("KxLabel test\n")));
  }
}

}  // namespace
}  // namespace kxdemotest
