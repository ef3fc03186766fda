// SPDX-License-Identifier: MIT
// Runs the test tool's tests inside one QApplication, on the offscreen
// platform unless another one was chosen.
#include <gtest/gtest.h>

#include <QApplication>

#include "kxqt/kx_fonts.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  kxqt::EnsureFonts();
  return RUN_ALL_TESTS();
}
