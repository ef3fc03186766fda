// SPDX-License-Identifier: MIT
// Memory of a big caption: the heap that the label holds for the 1 MB
// caption after setting it and painting once, the bytes one word item takes
// (object, text, its places in the word and line lists), and the peak
// resident set. The peak is only meaningful when the benchmark runs alone
// in its process, as scripts/bench.sh runs it:
//   kxlabel_bench --benchmark_filter='^memory/ours/1M$'
// The peer keeps the equivalent HTML as a laid-out, painted QTextDocument.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <QPainter>

#include <cstdio>

#include "bench_inputs.h"
#include "kx_label_widget_p.h"

namespace kxbench {
namespace {

// Heap in use: small blocks and the big ones the allocator maps apart.
double HeapBytes() {
  const struct mallinfo2 Info = mallinfo2();
  return static_cast<double>(Info.uordblks) + static_cast<double>(Info.hblkhd);
}

// Resident set now, from /proc/self/statm.
double ResidentBytes() {
  long Pages = 0, Resident = 0;
  if (FILE* F = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(F, "%ld %ld", &Pages, &Resident) != 2) Resident = 0;
    std::fclose(F);
  }
  return static_cast<double>(Resident) * 4096.0;
}

double PeakResidentBytes() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return static_cast<double>(Usage.ru_maxrss) * 1024.0;
}

// Heap bytes of one allocation: usable size plus the allocator's header.
double Block(const void* P) { return static_cast<double>(malloc_usable_size(const_cast<void*>(P))) + 8.0; }

void Ours(benchmark::State& State, const TInput& In) {
  double Heap = 0, PerItem = 0, Items = 0, Peak = 0;
  for (auto _ : State) {
    const double Resident0 = ResidentBytes();
    const double Heap0 = HeapBytes();
    auto L = MakeOurLabel();
    L->setCaption(QString::fromStdU16String(In.Markup));
    QImage& Image = Canvas(L->height());
    L->render(&Image, QPoint(), QRegion(0, 0, kWidth, ViewportHeight(L->height())));
    Heap = HeapBytes() - Heap0;
    Peak = PeakResidentBytes() - Resident0;
    double ItemBytes = 0;
    for (const auto& W : kxqt::TKxLabelPrivate::Of(*L).Engine().Words()) {
      ItemBytes += Block(W.get()) + sizeof(void*);                     // the object and its place in the word list
      if (W->Text.capacity() > 7) ItemBytes += Block(W->Text.data());  // text beyond the short-string room
    }
    std::size_t Placed = 0;
    for (const auto& Line : kxqt::TKxLabelPrivate::Of(*L).Engine().Lines()) Placed += Line->Items.size();
    ItemBytes += static_cast<double>(Placed * sizeof(void*));
    Items = static_cast<double>(kxqt::TKxLabelPrivate::Of(*L).Engine().Words().size());
    PerItem = ItemBytes / Items;
  }
  State.counters["heap_MB"] = Heap / 1e6;
  State.counters["items"] = Items;
  State.counters["bytes_per_item"] = PerItem;
  State.counters["heap_per_item"] = Heap / Items;
  State.counters["peak_rss_MB"] = Peak / 1e6;
}

void Document(benchmark::State& State, const TInput& In) {
  double Heap = 0, Peak = 0;
  for (auto _ : State) {
    const double Resident0 = ResidentBytes();
    const double Heap0 = HeapBytes();
    auto Doc = MakeDocument();
    Doc->setHtml(In.Html);
    const int Height = static_cast<int>(Doc->size().height());
    QImage& Image = Canvas(Height);
    QPainter P(&Image);
    Doc->drawContents(&P, QRectF(0, 0, kWidth, ViewportHeight(Height)));
    P.end();
    Heap = HeapBytes() - Heap0;
    Peak = PeakResidentBytes() - Resident0;
  }
  State.counters["heap_MB"] = Heap / 1e6;
  State.counters["peak_rss_MB"] = Peak / 1e6;
}

const bool kRegistered = [] {
  const std::vector<std::string> Sizes = {"1M"};
  // One run each: the peak is that of the first build.
  for (auto* B : RegisterPerInput("memory", "ours", Sizes, Ours)) B->Iterations(1);
  for (auto* B : RegisterPerInput("memory", "qtextdocument", Sizes, Document)) B->Iterations(1);
  return true;
}();

}  // namespace
}  // namespace kxbench
