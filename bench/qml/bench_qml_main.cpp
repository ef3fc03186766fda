// SPDX-License-Identifier: MIT
// The QML benchmark program: one QGuiApplication on the offscreen platform
// with Qt Quick's software renderer (unless QT_QPA_PLATFORM and
// QT_QUICK_BACKEND say otherwise), the fonts of the Qt tests, DejaVu Sans 9
// as the application font (Text's default and the label's), then Google
// Benchmark. Run: build/bin/kxlabel_qml_bench (see scripts/bench.sh).
#include <benchmark/benchmark.h>

#include <QtQml/qqml.h>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

#include "bench_qml_painted.h"
#include "kxqt/kx_fonts.h"

extern void qml_register_types_KxLabel();

namespace kxbench {
void RegisterQmlBenchmarks();
}

namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
    qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication App(argc, argv);
  for (const char* File : kFontFiles) {
    if (QFontDatabase::addApplicationFont(QString::fromUtf8(File)) < 0) {
      std::fprintf(stderr, "cannot load the font %s; run scripts/setup.sh\n", File);
      return 1;
    }
  }
  QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  kxqt::EnsureFonts();
  qml_register_types_KxLabel();
  qmlRegisterType<kxbench::TPaintedLabel>("KxBench", 1, 0, "PaintedLabel");
  kxbench::RegisterQmlBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
