// SPDX-License-Identifier: MIT
// New labels in a running application.
//
// first-paint: a new object per iteration (set the caption, lay out, paint
//              the visible part) in a process where labels were shown
//              before: our fonts, widths and shaped texts are shared by
//              every label of the thread, so a new label finds the words
//              measured. Peers: a new QTextDocument, a new rich-text
//              QLabel (Qt's own font and glyph caches are warm too).
// cold:        the same with every cache of ours emptied before each
//              iteration (outside the timing): the honest worst case.
// window:      a window of 200 labels with varied short captions, as a
//              settings dialog has, created, laid out by a QVBoxLayout and
//              painted once; the peer has 200 rich-text QLabels.
#include <benchmark/benchmark.h>

#include <QVBoxLayout>
#include <QWidget>

#include "bench_inputs.h"
#include "captions/sample_captions.h"

namespace kxbench {
namespace {

constexpr int kWindowLabels = 200;

// Short captions of 20 to 90 code units, a different one for every label.
const std::vector<QString>& WindowCaptions() {
  static const std::vector<QString> Captions = [] {
    std::vector<QString> C;
    for (int I = 0; I < kWindowLabels; ++I)
      C.push_back(QString::fromStdU16String(
          GenerateCaption(20 + static_cast<std::size_t>(I * 37 % 71), 1000u + static_cast<std::uint32_t>(I))));
    return C;
  }();
  return Captions;
}

const std::vector<QString>& WindowHtml() {
  static const std::vector<QString> Html = [] {
    std::vector<QString> H;
    for (const QString& C : WindowCaptions()) H.push_back(QString::fromStdU16String(MarkupToHtml(C.toStdU16String())));
    return H;
  }();
  return Html;
}

// Lays the window out at its size hint and paints all of it once.
void ShowOnce(QWidget& Window) {
  Window.resize(Window.sizeHint());
  Window.layout()->activate();
  static QImage Image;
  if (!IsAtScreenRatio(Image, Window.size())) Image = ImageAtScreenRatio(Window.size());
  Window.render(&Image);
}

template <typename TMake>
void WindowOf(benchmark::State& State, TMake Make) {
  int Height = 0;
  for (auto _ : State) {
    QWidget Window;
    auto* Layout = new QVBoxLayout(&Window);
    for (int I = 0; I < kWindowLabels; ++I) Layout->addWidget(Make(I));
    ShowOnce(Window);
    Height = Window.height();
  }
  State.counters["height"] = Height;
}

void WindowOurs(benchmark::State& State) {
  WindowOf(State, [](int I) {
    auto* L = new kxqt::TKxLabel;
    L->setFont(LabelQFont());
    L->setColor(Qt::white);
    L->setCaption(WindowCaptions()[static_cast<std::size_t>(I)]);
    return L;
  });
}

void WindowQLabels(benchmark::State& State) {
  WindowOf(State, [](int I) {
    auto* L = new QLabel;
    L->setFont(LabelQFont());
    L->setTextFormat(Qt::RichText);
    L->setAutoFillBackground(true);
    L->setText(WindowHtml()[static_cast<std::size_t>(I)]);
    return L;
  });
}

const bool kRegistered = [] {
  const std::vector<std::string> Small = {"memo", "help", "1K", "10K"};
  RegisterPerInput("first-paint", "ours", Small, [](benchmark::State& S, const TInput& In) { NewOurs(S, In, false); });
  RegisterPerInput("first-paint", "qtextdocument", Small, NewDocument);
  RegisterPerInput("first-paint", "qlabel", Small, NewQLabel);
  RegisterPerInput("cold", "ours", Small, [](benchmark::State& S, const TInput& In) { NewOurs(S, In, true); });
  RegisterPerInput("cold", "qtextdocument", Small, NewDocument);
  RegisterPerInput("cold", "qlabel", Small, NewQLabel);
  benchmark::RegisterBenchmark("window/ours/200", WindowOurs)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("window/qlabel/200", WindowQLabels)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace kxbench
