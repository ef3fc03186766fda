// SPDX-License-Identifier: MIT
// Relayout on a width change: the width steps through 100, 150, ... 700
// pixels and back, one step per iteration; the text stays. Ours: the
// widget's resize (shown off screen, so that Qt delivers it at once), which
// lays out (LayoutLines) and sizes the label.
// Peer: QTextDocument::setTextWidth plus size(), which finishes its layout.
#include <benchmark/benchmark.h>

#include "bench_inputs.h"

namespace kxbench {
namespace {

// 100, 150, ..., 700, 650, ..., 150: every step changes the width.
class TWidths {
 public:
  int Next() {
    FValue += FStep;
    if (FValue >= 700 || FValue <= 100) FStep = -FStep;
    return FValue;
  }

 private:
  int FValue = 100;
  int FStep = 50;
};

void Ours(benchmark::State& State, const TInput& In) {
  auto L = MakeOurLabel();
  L->setCaption(QString::fromStdU16String(In.Markup));
  L->setAttribute(Qt::WA_DontShowOnScreen);
  L->show();
  TWidths Widths;
  for (auto _ : State) {
    L->resize(Widths.Next(), L->height());
    benchmark::DoNotOptimize(L->height());
  }
}

void Document(benchmark::State& State, const TInput& In) {
  auto Doc = MakeDocument();
  Doc->setHtml(In.Html);
  benchmark::DoNotOptimize(Doc->size());
  TWidths Widths;
  for (auto _ : State) {
    Doc->setTextWidth(Widths.Next());
    benchmark::DoNotOptimize(Doc->size());
  }
}

const bool kRegistered = [] {
  const auto& All = InputNames();
  RegisterPerInput("relayout", "ours", All, Ours);
  RegisterPerInput("relayout", "qtextdocument", All, Document);
  return true;
}();

}  // namespace
}  // namespace kxbench
