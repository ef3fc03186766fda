// SPDX-License-Identifier: MIT
// Markup reader and item builder throughput on the generated captions, in
// MB/s of caption text (UTF-16 bytes, two per code unit). The peer of the
// item builder is QTextDocument::setHtml on a fresh document: parsing the
// equivalent HTML into its block structure, without a layout.
#include <benchmark/benchmark.h>

#include <QTextDocument>

#include <string>

#include "bench_inputs.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"

namespace kxbench {
namespace {

const std::vector<std::string> kSizes = {"1K", "1M"};

void SetBytes(benchmark::State& State, const TInput& In) {
  State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                          static_cast<std::int64_t>(In.Markup.size() * sizeof(char16_t)));
}

void Tokenize(benchmark::State& State, const TInput& In) {
  for (auto _ : State) {
    std::size_t Pos = 1;
    kx::TToken Token;
    std::size_t Count = 0;
    while (kx::GetNextToken(In.Markup, Pos, Token)) ++Count;
    benchmark::DoNotOptimize(Count);
  }
  SetBytes(State, In);
}

// BuildWords alone: the caption is stored while the host is loading, so
// that no rebuild runs, then the items are built again and again.
void BuildOurs(benchmark::State& State, const TInput& In) {
  kx::THeadlessHost Host;
  Host.Loading = true;
  kx::TKxLabel Label(Host);
  Label.SetCaption(In.Markup);
  Host.Loading = false;
  for (auto _ : State) {
    Label.BuildWords();
    benchmark::DoNotOptimize(Label.Words().size());
  }
  State.counters["items"] = static_cast<double>(Label.Words().size());
  SetBytes(State, In);
}

void BuildDocument(benchmark::State& State, const TInput& In) {
  for (auto _ : State) {
    QTextDocument Doc;
    Doc.setDefaultFont(LabelQFont());
    Doc.setHtml(In.Html);
    benchmark::DoNotOptimize(Doc.blockCount());
  }
  SetBytes(State, In);
}

const bool kRegistered = [] {
  RegisterPerInput("tokenize", "ours", kSizes, Tokenize);
  RegisterPerInput("build", "ours", kSizes, BuildOurs);
  RegisterPerInput("build", "qtextdocument", kSizes, BuildDocument);
  return true;
}();

}  // namespace
}  // namespace kxbench
