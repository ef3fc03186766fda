// SPDX-License-Identifier: MIT
// Runs the Qt tests inside one QApplication on the offscreen platform, with
// the project's own font files registered first, so results never depend on
// the fonts a machine happens to have.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>

#include <cstdio>

#include "qt_test_util.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  for (const char* File : kxqttest::kFontFiles) {
    if (QFontDatabase::addApplicationFont(QString::fromUtf8(File)) < 0) {
      std::fprintf(stderr, "cannot load the test font %s; run scripts/setup.sh\n", File);
      return 1;
    }
  }
  return RUN_ALL_TESTS();
}
