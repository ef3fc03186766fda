// SPDX-License-Identifier: MIT
// Memory of a caption: the heap that the label holds for the 1 KB and the
// 1 MB caption after setting it and painting once (for 1 KB beside a
// rich-text QLabel's), the bytes one word item takes
// (the object in the label's item list and its index in the lines' item
// list), and the peak
// resident set. The peak is only meaningful when the benchmark runs alone
// in its process, as scripts/bench.sh runs it:
//   kxlabel_bench --benchmark_filter='^memory/ours/1M$'
// The peer keeps the equivalent HTML as a laid-out, painted QTextDocument.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <QPainter>

#include <cstdint>
#include <cstdio>

#include "bench_inputs.h"
#include "captions/sample_captions.h"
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

void MeasureOurs(benchmark::State& State, const std::u16string& Caption) {
  double Heap = 0, PerItem = 0, Items = 0, Peak = 0;
  for (auto _ : State) {
    const double Resident0 = ResidentBytes();
    const double Heap0 = HeapBytes();
    auto L = MakeOurLabel();
    L->setCaption(QString::fromStdU16String(Caption));
    QImage& Image = Canvas(L->height());
    L->render(&Image, QPoint(), QRegion(0, 0, kWidth, ViewportHeight(L->height())));
    Heap = HeapBytes() - Heap0;
    Peak = PeakResidentBytes() - Resident0;
    // The items lie side by side in one list; their texts are views into
    // one buffer per label (counted in the heap figure, not here). The
    // layout keeps a box and a byte of flags per item.
    const kx::TKxLabel& Engine = kxqt::TKxLabelPrivate::Of(*L).Engine();
    double ItemBytes = static_cast<double>(Engine.Words().size() * sizeof(kx::TWordInfo));
    ItemBytes += static_cast<double>(Engine.Layout().ItemCount() * (sizeof(kx::TItemBox) + 1));
    std::size_t Placed = 0;
    for (const auto& Line : Engine.Lines()) Placed += Line.Items.size();
    // A line's items are indices into one list of all lines' items.
    ItemBytes += static_cast<double>(Placed * sizeof(std::uint32_t));
    Items = static_cast<double>(Engine.Words().size());
    PerItem = ItemBytes / Items;
  }
  State.counters["heap_MB"] = Heap / 1e6;
  State.counters["items"] = Items;
  State.counters["bytes_per_item"] = PerItem;
  State.counters["heap_per_item"] = Heap / Items;
  State.counters["peak_rss_MB"] = Peak / 1e6;
}

void Ours(benchmark::State& State, const TInput& In) { MeasureOurs(State, In.Markup); }

// About 10 MB (UTF-16 code units) of short plain words, two to six letters
// with one space between: as many items per byte as real captions get.
std::u16string ShortWords(std::size_t Units) {
  std::u16string Text;
  Text.reserve(Units + 8);
  std::uint32_t State = 12345;
  while (Text.size() < Units) {
    State = State * 1664525u + 1013904223u;
    const std::size_t Length = 2 + (State >> 24) % 5;
    for (std::size_t I = 0; I < Length; ++I) {
      State = State * 1664525u + 1013904223u;
      Text.push_back(static_cast<char16_t>(u'a' + (State >> 24) % 26));
    }
    Text.push_back(u' ');
  }
  return Text;
}

void OursShortWords(benchmark::State& State) {
  const std::u16string Caption = ShortWords(10u << 20);
  MeasureOurs(State, Caption);
}

// The generated caption (as 1M, markup and all) at 10 MB.
void OursTenMegabytes(benchmark::State& State) {
  const std::u16string Caption = GenerateCaption(10u << 20);
  MeasureOurs(State, Caption);
}

// A rich-text QLabel with the same text as HTML, painted once.
void Label(benchmark::State& State, const TInput& In) {
  double Heap = 0, Peak = 0;
  for (auto _ : State) {
    const double Resident0 = ResidentBytes();
    const double Heap0 = HeapBytes();
    auto L = MakeQLabel();
    L->setText(In.Html);
    PaintQLabel(*L);
    Heap = HeapBytes() - Heap0;
    Peak = PeakResidentBytes() - Resident0;
  }
  State.counters["heap_MB"] = Heap / 1e6;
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
  const std::vector<std::string> Sizes = {"1K", "1M"};
  // One run each: the peak is that of the first build.
  for (auto* B : RegisterPerInput("memory", "ours", Sizes, Ours)) B->Iterations(1);
  for (auto* B : RegisterPerInput("memory", "qtextdocument", Sizes, Document)) B->Iterations(1);
  for (auto* B : RegisterPerInput("memory", "qlabel", {"1K"}, Label)) B->Iterations(1);
  benchmark::RegisterBenchmark("memory/ours/10M", OursTenMegabytes)->Iterations(1);
  benchmark::RegisterBenchmark("memory/ours/10M-short", OursShortWords)->Iterations(1);
  return true;
}();

}  // namespace
}  // namespace kxbench
