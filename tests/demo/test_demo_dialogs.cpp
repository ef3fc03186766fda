// SPDX-License-Identifier: MIT
// The standard dialogs behind the seam, run for real and answered by a timer,
// and the program's off-screen picture mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>

#include "demo_test_util.h"

namespace kxdemotest {
namespace {

// Runs Answer on the modal dialog that Run opens, as soon as it is up.
void AnswerNextDialog(const std::function<void(QDialog&)>& Answer) {
  // Call this before the dialog is opened: the dialog's own event loop blocks the test, and the
  // timer fires inside that loop.
  auto* Timer = new QTimer;
  Timer->setInterval(10);
  QObject::connect(Timer, &QTimer::timeout, [Timer, Answer] {
    auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // No dialog is up yet; the timer keeps running and looks again 10 ms later.
    if (Dialog == nullptr) return;
    // Stopped before answering, so that Answer runs once even if it spins the event loop. The
    // timer is deleted later because this code runs inside its own timeout signal.
    Timer->stop();
    Timer->deleteLater();
    Answer(*Dialog);
  });
  Timer->start();
}

TEST(DemoQtDialogs, MessageBoxShowsTheLinkTextExactly) {
  TFakeDialogs Unused;
  const kxdemo::TMainForm Form(&Unused);  // names the application: the box's title
  // Cyrillic, Greek, a surrogate pair and something that looks like markup: the box must show the
  // tag as typed, hence the plain text format checked below.
  const QString LinkText = Q(u"\u041F\u0440\u0438\u0432\u0435\u0442 \u03BA\u03B1\u03C6\u03AD \U0001D11E <b>x</b>");
  const QString Text = kxdemo::TMainForm::LinkMessage(3, LinkText);
  EXPECT_EQ(Text, QStringLiteral("Link number 3 was clicked.\r\nLink text = \"") + LinkText + QStringLiteral("\""));
  const auto Box = kxdemo::TQtDialogs::MakeMessageBox(nullptr, Text);
  // The message carries CR LF, the box a bare LF. Nothing else may differ between the two.
  EXPECT_EQ(Box->text(),
            QStringLiteral("Link number 3 was clicked.\nLink text = \"") + LinkText + QStringLiteral("\""));
  EXPECT_EQ(Box->textFormat(), Qt::PlainText);
  EXPECT_EQ(Box->standardButtons(), QMessageBox::Ok);
  EXPECT_EQ(Box->windowTitle(), QStringLiteral("KxLabel test tool"));
}

TEST(DemoQtDialogs, FontDialogGivesBackWhatItWasGivenAndWhatTheUserChanged) {
  kxdemo::TQtDialogs Dialogs;
  // OK untouched: every attribute comes back, also a family this machine
  // lacks and a system colour.
  for (const kx::TFont& Start : {kx::TFont{"Tahoma", 10, kx::fsBold | kx::fsUnderline, kx::clRed, 1},
                                 kx::TFont{"No Such Family", 3, kx::fsItalic | kx::fsStrikeOut, kx::clWindowText, 0}}) {
    // The dialog writes into a copy, which keeps Start for the comparison.
    kx::TFont Font = Start;
    AnswerNextDialog([](QDialog& D) { D.accept(); });
    EXPECT_TRUE(Dialogs.ExecuteFontDialog(nullptr, Font));
    EXPECT_EQ(Font, Start) << Start.Name;
  }

  // The user's changes come back; the rest stays.
  kx::TFont Font{"Tahoma", 8, kx::fsUnderline, kx::clBlue, 1};
  AnswerNextDialog([](QDialog& D) {
    // The boxes are found by their captions, mnemonic ampersand included. Bold starts off and
    // Underline on, so one change in each direction is tried.
    for (QCheckBox* Box : D.findChildren<QCheckBox*>()) {
      if (Box->text() == QStringLiteral("&Bold")) Box->setChecked(true);
      if (Box->text() == QStringLiteral("&Underline")) Box->setChecked(false);
    }
    // The size is the first spin box found in the dialog; it goes from 8 to 14.
    D.findChild<QSpinBox*>()->setValue(14);
    D.accept();
  });
  EXPECT_TRUE(Dialogs.ExecuteFontDialog(nullptr, Font));
  // The style is now bold alone, while the name, the blue colour and character set 1 come through
  // unchanged.
  EXPECT_EQ(Font, (kx::TFont{"Tahoma", 14, kx::fsBold, kx::clBlue, 1}));

  // Cancel changes nothing, whatever was changed in the dialog.
  const kx::TFont Before = Font;
  AnswerNextDialog([](QDialog& D) {
    // A real edit before the Cancel: if the dialog wrote its values back regardless, the size
    // would be 30 instead of 14.
    D.findChild<QSpinBox*>()->setValue(30);
    D.reject();
  });
  EXPECT_FALSE(Dialogs.ExecuteFontDialog(nullptr, Font));
  EXPECT_EQ(Font, Before);
}

TEST(DemoQtDialogs, ColorDialogReturnsTheChosenColour) {
  kxdemo::TQtDialogs Dialogs;
  kx::TColor Color = kx::clWhite;
  AnswerNextDialog([](QDialog& D) {
    // The cast is unchecked, so this answer fits only a run that opens a QColorDialog.
    auto& C = static_cast<QColorDialog&>(D);
    C.setCurrentColor(QColor(0x11, 0x22, 0x33));
    C.accept();
  });
  EXPECT_TRUE(Dialogs.ExecuteColorDialog(nullptr, Color));
  // A TColor keeps red in its low byte: red 0x11, green 0x22 and blue 0x33 give 0x00332211.
  EXPECT_EQ(Color, 0x00332211);

  AnswerNextDialog([](QDialog& D) { D.reject(); });
  EXPECT_FALSE(Dialogs.ExecuteColorDialog(nullptr, Color));
  EXPECT_EQ(Color, 0x00332211);
}

TEST(DemoProgram, ScreenshotWithoutADisplay) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Out = Dir.filePath(QStringLiteral("window.png"));
  QProcess P;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  // The child would inherit the offscreen setting that the test's own main may have made. With
  // these three gone, the program has to manage without a display by itself.
  for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) Env.remove(QString::fromLatin1(Name));
  P.setProcessEnvironment(Env);
  P.start(QStringLiteral(KX_DEMO_PATH), {QStringLiteral("--screenshot"), Out});
  // Waits up to 60 seconds; the exit status and output below mean nothing until the process has
  // ended.
  ASSERT_TRUE(P.waitForFinished(60000));
  EXPECT_EQ(P.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
  // On success the program prints the path of the picture it wrote; the trim drops the line end.
  EXPECT_EQ(QString::fromLocal8Bit(P.readAllStandardOutput()).trimmed(), Out);
  const QImage Image(Out);
  ASSERT_FALSE(Image.isNull());
  // The picture has the window's default size, the same 764 x 662 that the resize tests expect.
  EXPECT_EQ(Image.size(), QSize(764, 662));
  // The margin shows the window's colour; the memo is white.
  EXPECT_NE(Image.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(DemoProgram, CommandLine) {
  const struct {
    QStringList Args;
    int Status;
    std::string Out;  // standard output, whole or (help) its first line
    bool Err;         // whether anything goes to standard error
  } kCases[] = {
      {{QStringLiteral("--version")}, 0, "kxlabel-demo " KX_VERSION "\n", false},
      {{QStringLiteral("--help")}, 0, "usage: kxlabel-demo [--screenshot OUT.png]\n", false},
      {{QStringLiteral("-h")}, 0, "usage: kxlabel-demo [--screenshot OUT.png]\n", false},
      {{QStringLiteral("--bogus")}, 2, "", true},
      {{QStringLiteral("--screenshot")}, 2, "", true},
  };
  for (const auto& Case : kCases) {
    SCOPED_TRACE(Case.Args.join(QLatin1Char(' ')).toStdString());
    QProcess P;
    P.start(QStringLiteral(KX_DEMO_PATH), Case.Args);
    ASSERT_TRUE(P.waitForFinished(60000));
    EXPECT_EQ(P.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(P.exitCode(), Case.Status);
    const std::string Out = P.readAllStandardOutput().toStdString();
    // The version line must match to the last character, and a failed run must leave standard
    // output empty. Help is longer, so only its beginning and a few words in it are checked.
    if (Case.Args[0] == QStringLiteral("--version") || Case.Status != 0) {
      EXPECT_EQ(Out, Case.Out);
    } else {
      EXPECT_TRUE(Out.starts_with(Case.Out)) << Out;
      for (const char* Option : {"--screenshot OUT.png", "--help", "--version", "Exit status"})
        EXPECT_NE(Out.find(Option), std::string::npos) << Option;
    }
    // Bad arguments give status 2 and some text on standard error; the successful runs must leave
    // it empty.
    EXPECT_EQ(!P.readAllStandardError().isEmpty(), Case.Err);
  }
}

}  // namespace
}  // namespace kxdemotest
