// SPDX-License-Identifier: MIT
// The inputs every comparison runs on, the objects under test set up the
// same way on both sides, and the naming of the benchmarks:
//   <case>/<side>/<input>, e.g. pipeline/ours/help, pipeline/qtextdocument/help
// scripts/bench_table.py groups by case and input and divides each peer's
// time by ours.
#pragma once

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kxqt/kx_label_widget.h"

namespace kxbench {

// Width of the label and of the peers' text, in pixels.
inline constexpr int kWidth = 500;
// The painted area is at most this high (the visible part of a big text).
inline constexpr int kViewportHeight = 1024;

struct TInput {
  std::string Name;       // memo, help, 1K, 10K, 100K, 1M
  std::u16string Markup;  // our caption
  QString Caption;        // the same as a QString
  QString Html;           // the equivalent HTML for the peers
  QString Html2;          // Html with one more word: a keystroke's change
  std::u16string Markup2;
};

// Built on first use (the 1 MB caption takes a moment), then kept.
const TInput& Input(const std::string& Name);
// Every input, smallest first.
const std::vector<std::string>& InputNames();
// The generated sizes in code units, by name (0 for the demo texts).
std::size_t GeneratedUnits(const std::string& Name);

// The label font as Qt sees it: the peers use the very same QFont.
QFont LabelQFont();

// Our widget: fixed width kWidth, height following the text, white.
std::unique_ptr<kxqt::TKxLabel> MakeOurLabel();
// A document with the label's font, no margin, kWidth wide, links in plain
// blue as the label shows them.
std::unique_ptr<QTextDocument> MakeDocument();
// A word-wrapping rich-text QLabel with the label's font.
std::unique_ptr<QLabel> MakeQLabel();

// The device pixel ratio of the screen (QT_SCALE_FACTOR sets it for the
// offscreen platform): every image painted into has it, so each side
// paints at device resolution as on such a screen.
qreal ScreenRatio();
// An image of Size logical pixels at ScreenRatio.
QImage ImageAtScreenRatio(const QSize& Size);
// Image is what ImageAtScreenRatio(Size) makes (its device size and ratio).
bool IsAtScreenRatio(const QImage& Image, const QSize& Size);
// The image a pipeline paints into: kWidth x min(Height, kViewportHeight)
// logical pixels.
QImage& Canvas(int Height);
int ViewportHeight(int Height);

// One paint of the visible part (the top kViewportHeight rows) into Canvas:
// our label, or a document on white.
void PaintOurs(kxqt::TKxLabel& L);
void PaintDocument(QTextDocument& Doc);
// A QLabel resized to its height for kWidth, painted the same way.
void PaintQLabel(QLabel& L);

// A new object per iteration: set the caption, lay out, paint. EmptyCaches:
// our shared font, width and shape caches are emptied first (outside the
// timing).
void NewOurs(benchmark::State& State, const TInput& In, bool EmptyCaches);
void NewDocument(benchmark::State& State, const TInput& In);
void NewQLabel(benchmark::State& State, const TInput& In);

// Registers Fn as <Case>/<Side>/<input> for every input in Names.
using TBenchFn = std::function<void(benchmark::State&, const TInput&)>;
std::vector<benchmark::internal::Benchmark*> RegisterPerInput(const std::string& Case, const std::string& Side,
                                                              const std::vector<std::string>& Names, TBenchFn Fn);

// Reports the time per iteration in the unit that suits the input size.
benchmark::internal::Benchmark* Tune(benchmark::internal::Benchmark* B, const std::string& InputName);

}  // namespace kxbench
