// SPDX-License-Identifier: MIT
// scroll: the help text in a QScrollArea in a shown window, as the test
// tool shows it; one iteration is one 20 px step of the vertical scroll bar
// (a wheel step) and the repaint Qt does for it (backing store, paint
// events of what the step exposed, flush). The steps go down to the end
// and back up. Peer: a word-wrapping rich-text QLabel with the same text as
// HTML in the same scroll area.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "bench_inputs.h"

namespace kxbench {
namespace {

constexpr int kStep = 20;
constexpr int kViewport = 300;

void Scroll(benchmark::State& State, QWidget* Content) {
  QWidget Window;
  Window.resize(kWidth, kViewport);
  auto* Area = new QScrollArea(&Window);
  Area->setGeometry(0, 0, kWidth, kViewport);
  Area->setFrameShape(QFrame::NoFrame);
  Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Area->setWidgetResizable(false);
  Area->setWidget(Content);
  Window.show();
  QCoreApplication::processEvents();
  QScrollBar* Bar = Area->verticalScrollBar();
  if (Bar->maximum() < 4 * kStep) {
    State.SkipWithError("too short to scroll");
    return;
  }
  int Direction = 1;
  for (auto _ : State) {
    int Next = Bar->value() + Direction * kStep;
    if (Next > Bar->maximum() || Next < 0) {
      Direction = -Direction;
      Next = Bar->value() + Direction * kStep;
    }
    Bar->setValue(Next);
    QCoreApplication::sendPostedEvents();
  }
  State.counters["height"] = Content->height();
}

void Ours(benchmark::State& State, const TInput& In) {
  auto L = MakeOurLabel();
  L->setCaption(In.Caption);
  Scroll(State, L.release());
}

void Label(benchmark::State& State, const TInput& In) {
  auto L = MakeQLabel();
  L->setText(In.Html);
  L->setPalette(QPalette(Qt::black, Qt::white));
  L->resize(kWidth, L->heightForWidth(kWidth));
  Scroll(State, L.release());
}

const bool kRegistered = [] {
  const std::vector<std::string> Help = {"help"};
  RegisterPerInput("scroll", "ours", Help, Ours);
  RegisterPerInput("scroll", "qlabel", Help, Label);
  return true;
}();

}  // namespace
}  // namespace kxbench
