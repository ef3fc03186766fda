// SPDX-License-Identifier: MIT
// Runs the QML test cases (tst_*.qml) with the module of this build, the
// project's test fonts registered and DejaVu Sans 9 as the application
// font, so that results never depend on the fonts a machine has.
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

}  // namespace

class TQmlTestSetup : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() {
    for (const char* File : kFontFiles) {
      if (QFontDatabase::addApplicationFont(QString::fromUtf8(File)) < 0) {
        std::fprintf(stderr, "cannot load the test font %s; run scripts/setup.sh\n", File);
        std::exit(1);
      }
    }
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  }
  void qmlEngineAvailable(QQmlEngine* Engine) { Engine->addImportPath(QStringLiteral(KX_QML_IMPORT_PATH)); }
};

QUICK_TEST_MAIN_WITH_SETUP(kxlabel_qml, TQmlTestSetup)

#include "qml_test_main.moc"
