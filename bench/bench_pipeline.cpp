// SPDX-License-Identifier: MIT
// The full pipeline: set the caption, lay it out, paint it into an image
// (the visible part, at most kViewportHeight pixels high), for our label
// widget and for its peers on the same content at the same width.
//
// pipeline:      one object per side lives through the run and the caption
//                alternates between two texts, as while typing.
// pipeline-cold: a new object every iteration, on every input (our shared
//                caches stay warm, as in first-paint).
// repaint:       the paint alone, of a text laid out before (an expose).
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QPainter>

#include "bench_inputs.h"

namespace kxbench {
namespace {

void Ours(benchmark::State& State, const TInput& In) {
  auto L = MakeOurLabel();
  bool Second = false;
  for (auto _ : State) {
    L->setCaption(QString::fromStdU16String(Second ? In.Markup2 : In.Markup));
    PaintOurs(*L);
    Second = !Second;
  }
  State.counters["height"] = L->height();
}

void Document(benchmark::State& State, const TInput& In) {
  auto Doc = MakeDocument();
  bool Second = false;
  for (auto _ : State) {
    Doc->setHtml(Second ? In.Html2 : In.Html);
    PaintDocument(*Doc);
    Second = !Second;
  }
  State.counters["height"] = Doc->size().height();
}

void Label(benchmark::State& State, const TInput& In) {
  auto L = MakeQLabel();
  bool Second = false;
  for (auto _ : State) {
    L->setText(Second ? In.Html2 : In.Html);
    PaintQLabel(*L);
    Second = !Second;
  }
  State.counters["height"] = L->height();
}

void OursRepaint(benchmark::State& State, const TInput& In) {
  auto L = MakeOurLabel();
  L->setCaption(QString::fromStdU16String(In.Markup));
  PaintOurs(*L);
  for (auto _ : State) PaintOurs(*L);
}

void DocumentRepaint(benchmark::State& State, const TInput& In) {
  auto Doc = MakeDocument();
  Doc->setHtml(In.Html);
  PaintDocument(*Doc);
  for (auto _ : State) PaintDocument(*Doc);
}

void LabelRepaint(benchmark::State& State, const TInput& In) {
  auto L = MakeQLabel();
  L->setText(In.Html);
  PaintQLabel(*L);
  for (auto _ : State) PaintQLabel(*L);
}

const bool kRegistered = [] {
  const auto& All = InputNames();
  RegisterPerInput("pipeline", "ours", All, Ours);
  RegisterPerInput("pipeline", "qtextdocument", All, Document);
  RegisterPerInput("pipeline", "qlabel", All, Label);
  RegisterPerInput("pipeline-cold", "ours", All, [](benchmark::State& S, const TInput& In) { NewOurs(S, In, false); });
  RegisterPerInput("pipeline-cold", "qtextdocument", All, NewDocument);
  RegisterPerInput("pipeline-cold", "qlabel", All, NewQLabel);
  RegisterPerInput("repaint", "ours", All, OursRepaint);
  RegisterPerInput("repaint", "qtextdocument", All, DocumentRepaint);
  RegisterPerInput("repaint", "qlabel", All, LabelRepaint);
  return true;
}();

}  // namespace
}  // namespace kxbench
