// SPDX-License-Identifier: MIT
// Runs the C++ tests of the QML label inside one QApplication (the widget
// is painted beside the item) on the offscreen platform, with the project's
// font files registered first and the module's types registered from the
// library the tests link (no plugin is loaded).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>

#include <cstdio>

extern void qml_register_types_KxLabel();

namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  for (const char* File : kFontFiles) {
    if (QFontDatabase::addApplicationFont(QString::fromUtf8(File)) < 0) {
      std::fprintf(stderr, "cannot load the test font %s; run scripts/setup.sh\n", File);
      return 1;
    }
  }
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  qml_register_types_KxLabel();
  return RUN_ALL_TESTS();
}
