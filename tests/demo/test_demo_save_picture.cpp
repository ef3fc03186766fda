// SPDX-License-Identifier: MIT
// The test label's context menu saves it as PDF, SVG or PNG.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include "demo_test_util.h"

namespace kxdemotest {
namespace {

// Triggers the one Save action of the context menu with a different path each time and checks
// every written file by its own route: pdftotext for the PDF, a byte search for the SVG, QImage
// for the PNG. ReadAll gives an empty array when a file cannot be opened, so each check that
// something is absent relies on the positive check beside it.
QByteArray ReadAll(const QString& Path) {
  QFile File(Path);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

TEST(DemoSavePicture, TheContextMenuSavesTheLabelWithItsWordsAsText) {
  TShownForm F;
  kxqt::TKxLabel& T = *F.Form->TestLabel();
  const std::unique_ptr<QMenu> Menu(F.Form->MakeTestLabelMenu());
  ASSERT_EQ(Menu->actions().size(), 1);
  QAction* Save = Menu->actions().front();
  EXPECT_TRUE(Save->text().startsWith(QStringLiteral("Save as PDF, SVG or PNG")));

  QTemporaryDir Dir;
  // The upper-case suffix makes the run cover an extension that is not in lower case.
  const QString Pdf = Dir.filePath(QStringLiteral("label.PDF")), Svg = Dir.filePath(QStringLiteral("label.svg")),
                Png = Dir.filePath(QStringLiteral("label.png"));
  for (const QString& Path : {Pdf, Svg, Png}) {
    F.Dialogs.PathAnswer = Path;
    Save->trigger();
  }
  EXPECT_TRUE(F.Dialogs.Messages.empty());

  QProcess ToText;
  // The "-" sends the text to standard output. simplified() below folds line ends and runs of
  // spaces, so the PDF's line layout does not matter.
  ToText.start(QStringLiteral("pdftotext"), {Pdf, QStringLiteral("-")});
  ASSERT_TRUE(ToText.waitForFinished(30000));
  const QString Text = QString::fromUtf8(ToText.readAllStandardOutput()).simplified();
  EXPECT_TRUE(Text.startsWith(QStringLiteral("KxLabel test This label supports Unicode"))) << Text.toStdString();
  EXPECT_FALSE(ReadAll(Pdf).contains("/Subtype /Image")) << "the PDF holds a picture";

  const QByteArray Drawing = ReadAll(Svg);
  EXPECT_TRUE(Drawing.contains(">Unicode<")) << "no <text> element holds the label's words";
  EXPECT_FALSE(Drawing.contains("<image"));

  const QImage Picture(Png);
  // The picture is in device pixels: at a ratio of 2, a 300 x 50 label gives 600 x 100.
  EXPECT_EQ(Picture.size(), T.size() * T.devicePixelRatio());

  // Cancel writes nothing; a place that cannot be written is reported.
  F.Dialogs.PathAnswer.reset();
  // With no answer this must add no message, so the single one counted below belongs to the
  // unwritable path.
  Save->trigger();
  F.Dialogs.PathAnswer = Dir.filePath(QStringLiteral("no/such/folder/label.svg"));
  Save->trigger();
  ASSERT_EQ(F.Dialogs.Messages.size(), 1u);
  EXPECT_TRUE(F.Dialogs.Messages[0].startsWith(QStringLiteral("Cannot write"))) << F.Dialogs.Messages[0].toStdString();
}

}  // namespace
}  // namespace kxdemotest
