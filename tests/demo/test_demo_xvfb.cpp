// SPDX-License-Identifier: MIT
// The test tool's real window on an X server (run by run_under_xvfb.sh), with
// real input: xdotool moves and clicks the X pointer and turns the wheel, so
// every event comes through the X server and Qt's X11 platform as a user's
// would. Without xdotool, Qt's test functions send the input to the window
// instead. Dialogs are answered through the seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

#include "demo_test_util.h"
#include "kx_label_widget_p.h"

namespace kxdemotest {
namespace {

using kxdemo::TMainForm;

class TPointer {
 public:
  TPointer() : FXdotool(QStandardPaths::findExecutable(QStringLiteral("xdotool"))) {}
  bool Real() const { return !FXdotool.isEmpty(); }

  void MoveTo(QPoint Global) {
    FAt = Global;
    if (Real()) {
      Run({QStringLiteral("mousemove"), QString::number(Global.x()), QString::number(Global.y())});
    } else if (QWidget* W = QApplication::widgetAt(Global)) {
      QTest::mouseMove(W->window()->windowHandle(), W->window()->mapFromGlobal(Global));
    }
  }
  void LeftClick() {
    if (Real()) {
      Run({QStringLiteral("click"), QStringLiteral("1")});
    } else if (QWidget* W = QApplication::widgetAt(FAt)) {
      QTest::mouseClick(W->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, W->window()->mapFromGlobal(FAt));
    }
  }
  // One notch; away from the user (up) is a positive delta.
  void Wheel(bool Up) {
    if (Real()) {
      Run({QStringLiteral("click"), Up ? QStringLiteral("4") : QStringLiteral("5")});
    } else if (QWidget* W = QApplication::widgetAt(FAt)) {
      SendWheel(*W, FAt, Up ? 120 : -120);
    }
  }

 private:
  void Run(const QStringList& Args) {
    ASSERT_EQ(QProcess::execute(FXdotool, Args), 0) << Args.join(QChar(u' ')).toStdString();
    QApplication::processEvents();
  }
  QString FXdotool;
  QPoint FAt;
};

int CountHue(const QImage& Image, int Hue) {
  int N = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) {
      const QColor C = Image.pixelColor(X, Y);
      if (C.hsvSaturation() > 120 && C.value() > 100 && std::abs(C.hsvHue() - Hue) < 20) ++N;
    }
  return N;
}

constexpr int kWait = 5000;

TEST(DemoXvfb, RealWindowLinkHoverClickWheelAndSwatch) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  TPointer Pointer;
  std::printf("input: %s\n", Pointer.Real() ? "xdotool (X server events)" : "Qt test events");

  TFakeDialogs Dialogs;
  TMainForm M(&Dialogs);
  M.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&M));
  M.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&M));

  // Activation remembered the width: only the height can change now.
  EXPECT_EQ(M.ActiveWidth(), M.width());
  EXPECT_EQ(M.maximumHeight(), std::max(M.ScreenHeight() - 1, M.height()));
  M.resize(M.width() + 100, 551);
  EXPECT_EQ(M.width(), M.ActiveWidth());
  M.resize(M.width(), 400);
  EXPECT_EQ(M.height(), 551);
  M.resize(M.width(), 700);
  ASSERT_TRUE(QTest::qWaitFor([&] { return M.height() == 700; }, kWait));

  kxqt::TKxLabel& T = *M.TestLabel();
  const QRect Link2 = LinkBox(T, 2);
  const QRect Link1 = LinkBox(T, 1);
  ASSERT_FALSE(Link2.isEmpty());
  ASSERT_FALSE(Link1.isEmpty());
  EXPECT_EQ(T.cursor().shape(), Qt::ArrowCursor);

  // Onto the second link: hover, hand cursor, hover font on screen.
  Pointer.MoveTo(T.mapToGlobal(Link2.center()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return kxqt::TKxLabelPrivate::Of(T).Engine().IsLinkHovered(2); }, kWait));
  EXPECT_EQ(T.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(kxqt::TKxLabelPrivate::Of(T).Engine().IsLinkHovered(1));
  QScreen* Screen = M.screen();
  auto OnScreen = [&](const QRect& Box) {
    const QPoint G = T.mapToGlobal(Box.topLeft());
    return Screen->grabWindow(0, G.x(), G.y(), Box.width(), Box.height()).toImage();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return CountHue(OnScreen(Link2), 0) > 0; }, kWait));  // red
  EXPECT_EQ(CountHue(OnScreen(Link2), 240), 0);
  EXPECT_GT(CountHue(OnScreen(Link1), 240), 0);  // blue: still the normal font

  // A click shows the link's number and text.
  Pointer.LeftClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialogs.Messages.empty(); }, kWait));
  EXPECT_EQ(Dialogs.Messages[0], QStringLiteral("Link number 2 was clicked.\r\nLink text = \"here (2)\""));

  // Off the link onto plain text: arrow and normal font again.
  Pointer.MoveTo(T.mapToGlobal(QPoint(Link1.left() - 30, Link1.center().y())));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !kxqt::TKxLabelPrivate::Of(T).Engine().IsLinkHovered(2); }, kWait));
  EXPECT_EQ(T.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(Dialogs.Messages.size(), 1u);

  // The memo takes the focus; the wheel over the scroll box still scrolls it.
  Pointer.MoveTo(M.Memo1->viewport()->mapToGlobal(QPoint(40, 10)));
  Pointer.LeftClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return M.Memo1->hasFocus(); }, kWait));
  M.ScrollBox1->SetVertPosition(100);
  Pointer.MoveTo(M.ScrollBox1->mapToGlobal(M.ScrollBox1->rect().center()));
  Pointer.Wheel(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return M.ScrollBox1->VertPosition() != 100; }, kWait));
  EXPECT_EQ(M.ScrollBox1->VertPosition(), 140);
  Pointer.Wheel(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return M.ScrollBox1->VertPosition() == 100; }, kWait));

  // The wheel over the memo scrolls the memo, not the help text.
  QString Long;
  for (int I = 0; I < 100; ++I) Long += QStringLiteral("line %1\n").arg(I);
  M.Memo1->SetText(Long);
  M.Memo1->verticalScrollBar()->setValue(0);
  Pointer.MoveTo(M.Memo1->viewport()->mapToGlobal(QPoint(40, 40)));
  Pointer.Wheel(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return M.Memo1->verticalScrollBar()->value() > 0; }, kWait));
  EXPECT_EQ(M.ScrollBox1->VertPosition(), 100);

  // A click on the swatch picks a colour through the dialog.
  M.ImageBackRB->setChecked(true);
  Dialogs.ColorAnswer = 0x00FF8000;
  Pointer.MoveTo(M.ColorPanel->mapToGlobal(QPoint(12, 12)));
  Pointer.LeftClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return M.ColorPanel->color() == QColor(0x00, 0x80, 0xFF); }, kWait));
  EXPECT_EQ(Dialogs.ColorsAsked.size(), 1u);
  EXPECT_TRUE(M.ColorBackRB->isChecked());
}

}  // namespace
}  // namespace kxdemotest

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
