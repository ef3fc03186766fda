// SPDX-License-Identifier: MIT
// The benchmark program: one QApplication on the offscreen platform (unless
// QT_QPA_PLATFORM says otherwise), the same font files as the Qt tests, then
// Google Benchmark. Run: build/bin/kxlabel_bench (see scripts/bench.sh).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>

#include <cstdio>

#include "kxqt/kx_fonts.h"

namespace {

// Wine's Tahoma (the label's default face) and DejaVu Sans, as the Qt tests
// register them, so that numbers never depend on the fonts a machine has.
constexpr const char* kFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  for (const char* File : kFontFiles) {
    if (QFontDatabase::addApplicationFont(QString::fromUtf8(File)) < 0) {
      std::fprintf(stderr, "cannot load the font %s; run scripts/setup.sh\n", File);
      return 1;
    }
  }
  kxqt::EnsureFonts();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
