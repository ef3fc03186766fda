// Markup reader throughput. Run: build/bin/kxlabel_bench
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "kxlabel/markup.h"

namespace {

// A caption with a realistic mix of words, tags, links, tabs and entities.
std::u16string MakeCaption(std::size_t approxUnits) {
  static const char16_t* const kPieces[] = {
      u"word ", u"<b>bold</b> ", u"<a>a link</a> ", u"<fc:clRed>red</fc> ", u"<t:100>",
      u"&amp; ", u"<fs:12>big</fs> ", u"<br>", u"  ", u"<bc:$FFFF>back</bc> ", u"caf\u00e9 "};
  std::mt19937 rng(12345);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::u16string s;
  while (s.size() < approxUnits) s += kPieces[pick(rng)];
  return s;
}

void BM_Tokenize(benchmark::State& state) {
  const std::u16string caption = MakeCaption(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::size_t pos = 1;
    kx::TToken token;
    std::size_t count = 0;
    while (kx::GetNextToken(caption, pos, token)) ++count;
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(caption.size() * sizeof(char16_t)));
}
BENCHMARK(BM_Tokenize)->Arg(1 << 10)->Arg(1 << 20);

}  // namespace
