// SPDX-License-Identifier: MIT
// Keyboard links of the label widget: with the property off the label is no
// Tab stop; on, Tab and Shift+Tab go through its links and on to the next
// control, Enter and Space report the focused link, and a dotted outline
// marks it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;
using kxqttest::Grab;
using kxqttest::IsExactly;

const QString kThreeLinks = QStringLiteral("Go <a>one</a>, <a>two words</a> or <a>three</a>.");

// A window: an edit, the label, another edit; the first edit has the focus.
class LabelKeyboard : public ::testing::Test {
 protected:
  LabelKeyboard() {
    auto* Layout = new QVBoxLayout(&Window);
    Before = new QLineEdit(&Window);
    Label = new TKxLabel(&Window);
    After = new QLineEdit(&Window);
    Layout->addWidget(Before);
    Layout->addWidget(Label);
    Layout->addWidget(After);
    Label->setCaption(kThreeLinks);
    Window.show();
    Window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    Before->setFocus();
    QApplication::processEvents();
  }

  void Tab(bool Forward = true) {
    QWidget* Focus = QApplication::focusWidget();
    ASSERT_NE(Focus, nullptr);
    QTest::keyClick(Focus, Forward ? Qt::Key_Tab : Qt::Key_Backtab);
  }

  // Where the focus is: "before", "after", "link N" or "label" (no link).
  std::string Where() const {
    const QWidget* Focus = QApplication::focusWidget();
    if (Focus == Before) return "before";
    if (Focus == After) return "after";
    if (Focus == Label) return Label->focusedLink() != 0 ? "link " + std::to_string(Label->focusedLink()) : "label";
    return "elsewhere";
  }

  std::string WalkTabs(bool Forward, int Count) {
    std::string Out;
    for (int I = 0; I < Count; ++I) {
      Tab(Forward);
      Out += (Out.empty() ? "" : ", ") + Where();
    }
    return Out;
  }

  QWidget Window;
  QLineEdit* Before = nullptr;
  TKxLabel* Label = nullptr;
  QLineEdit* After = nullptr;
};

TEST_F(LabelKeyboard, OffByDefaultTheLabelIsNoTabStop) {
  EXPECT_FALSE(Label->keyboardLinks());
  EXPECT_EQ(Label->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(WalkTabs(true, 1), "after");
  EXPECT_EQ(WalkTabs(false, 1), "before");
}

TEST_F(LabelKeyboard, TabVisitsEveryLinkThenTheNextControl) {
  Label->setKeyboardLinks(true);
  EXPECT_EQ(Label->focusPolicy(), Qt::TabFocus);
  QSignalSpy Focused(Label, &TKxLabel::focusedLinkChanged);
  EXPECT_EQ(WalkTabs(true, 4), "link 1, link 2, link 3, after");
  EXPECT_EQ(WalkTabs(false, 4), "link 3, link 2, link 1, before");
  ASSERT_EQ(Focused.count(), 8);
  EXPECT_EQ(Focused.at(3).at(0).toInt(), 0);  // left for the next control
  EXPECT_EQ(Focused.at(4).at(0).toInt(), 3);
}

TEST_F(LabelKeyboard, EnterAndSpaceReportTheFocusedLinkOnce) {
  Label->setKeyboardLinks(true);
  QSignalSpy Clicked(Label, &TKxLabel::linkClicked);
  QSignalSpy Activated(Label, &TKxLabel::linkActivated);
  std::vector<std::string> Calls;
  QObject::connect(Label, &TKxLabel::linkClicked,
                   [&](int N, const QString& Text) { Calls.push_back(std::to_string(N) + ":" + Text.toStdString()); });
  WalkTabs(true, 2);
  ASSERT_EQ(Where(), "link 2");
  QTest::keyClick(Label, Qt::Key_Return);
  QTest::keyClick(Label, Qt::Key_Space);
  QTest::keyClick(Label, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(Label, Qt::Key_Return, Qt::ControlModifier);  // not a plain Enter
  QKeyEvent Repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), /*autorep=*/true);
  QApplication::sendEvent(Label, &Repeat);
  EXPECT_EQ(Calls, (std::vector<std::string>{"2:two words", "2:two words", "2:two words"}));
  ASSERT_EQ(Clicked.count(), 3);
  EXPECT_EQ(Clicked.at(0).at(0).toInt(), 2);
  EXPECT_EQ(Clicked.at(0).at(1).toString(), QStringLiteral("two words"));
  ASSERT_EQ(Activated.count(), 3);
  EXPECT_EQ(Activated.at(0).at(0).toString(), QStringLiteral("two words"));
}

TEST_F(LabelKeyboard, TheFocusedLinkIsOutlinedOnlyWhileTheLabelHasTheFocus) {
  Label->setKeyboardLinks(true);
  WalkTabs(true, 2);
  ASSERT_EQ(Where(), "link 2");
  const std::vector<kx::TRect> Boxes = kxqttest::EngineOf(*Label).LinkBoxes(2);
  ASSERT_EQ(Boxes.size(), 1u);
  const kx::TRect B = Boxes[0];
  // Black on even (x + y), white on odd, along the box's inner edges.
  auto Dotted = [&](const QImage& I) {
    int Wrong = 0;
    for (int X = B.Left; X < B.Right; ++X)
      for (int Y : {B.Top, B.Bottom - 1})
        if (!IsExactly(I.pixel(X, Y), (X + Y) % 2 == 0 ? Qt::black : Qt::white)) ++Wrong;
    for (int Y = B.Top; Y < B.Bottom; ++Y)
      for (int X : {B.Left, B.Right - 1})
        if (!IsExactly(I.pixel(X, Y), (X + Y) % 2 == 0 ? Qt::black : Qt::white)) ++Wrong;
    return Wrong;
  };
  EXPECT_EQ(Dotted(Grab(*Label)), 0);
  EXPECT_EQ(Label->linkBounds(2), kxqttest::ToQRect(B));

  WalkTabs(true, 2);
  ASSERT_EQ(Where(), "after");
  EXPECT_GT(Dotted(Grab(*Label)), (B.Right - B.Left) / 2);
}

TEST_F(LabelKeyboard, OnlyALabelWithLinksIsATabStop) {
  Label->setKeyboardLinks(true);
  Label->setCaption(QStringLiteral("no links here"));
  EXPECT_EQ(Label->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(WalkTabs(true, 1), "after");
  Label->setCaptionUTF8(QByteArray("<a>back</a>"));
  EXPECT_EQ(Label->focusPolicy(), Qt::TabFocus);
  EXPECT_EQ(WalkTabs(false, 2), "link 1, before");
  Label->setKeyboardLinks(false);
  EXPECT_EQ(Label->focusPolicy(), Qt::NoFocus);
}

TEST_F(LabelKeyboard, TheFocusedLinkComesBackWithTheWindow) {
  Label->setKeyboardLinks(true);
  WalkTabs(true, 3);
  ASSERT_EQ(Where(), "link 3");
  // Another window (a message box a link opened) takes the focus, then
  // gives it back.
  QFocusEvent Out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(Label, &Out);
  EXPECT_EQ(Label->focusedLink(), 0);
  QFocusEvent In(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(Label, &In);
  EXPECT_EQ(Label->focusedLink(), 3);
  // A focus that really moved on starts at the first link next time.
  QFocusEvent Moved(QEvent::FocusOut, Qt::MouseFocusReason);
  QApplication::sendEvent(Label, &Moved);
  QFocusEvent Again(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(Label, &Again);
  EXPECT_EQ(Label->focusedLink(), 1);
}

}  // namespace
