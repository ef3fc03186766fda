#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmark suite (Release, in ${BUILD_DIR:-build-bench}), runs it
# with repetitions and prints the comparison table: for each case and input
# our time, each peer's time, the ratio peer / ours, and our cost per KB of
# caption. The memory figures run in processes of their own (peak resident
# set). Not part of the tests.
#
#   bash scripts/bench.sh                 # everything, 5 repetitions (medians)
#   REPS=1 bash scripts/bench.sh          # one quick pass
#   FILTER='^(pipeline|relayout)/' bash scripts/bench.sh
#   RATIOS=1 bash scripts/bench.sh        # ratio 1 alone
#
# The suite runs once per device pixel ratio in RATIOS (default 1 1.5 2),
# each in a process of its own with QT_SCALE_FACTOR set: every side paints
# into images and windows of that ratio, so peers compare within one run.
# Ratio 1 runs FILTER; the other ratios run HIDPI_FILTER (the cases a
# screen's ratio changes: new labels, repaints, windows, scrolling, hover).
#
# The QML cases (qml-list-*) run in kxlabel_qml_bench, once at ratio 1
# (input 1000) and once under QT_SCALE_FACTOR=2 (1000@2x); QML_FILTER picks
# among them.
#
# The item-view cases (view-*) run at device pixel ratio 1 (input 10000x3)
# and 2 (10000x3@2x, painted into an image of ratio 2, so no
# QT_SCALE_FACTOR is needed); to see a whole process at ratio 2 instead:
#   QT_SCALE_FACTOR=2 FILTER='^view-' bash scripts/bench.sh
#
# Numbers are CPU time of the benchmark process: other work on the machine
# disturbs them less than wall time. The raw JSON is left in the build
# directory (bench-RATIO.json, memory-*.json).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-bench}
REPS=${REPS:-5}
FILTER=${FILTER:-'^(pipeline|pipeline-cold|first-paint|cold|window|repaint|scroll|relayout|hover|hover-relayout|hover-paint|tokenize|build|cells|cells-kept|view-page|view-repaint|view-show)/'}
HIDPI_FILTER=${HIDPI_FILTER:-'^(first-paint|cold|window|repaint|scroll|hover-paint)/'}
RATIOS=${RATIOS:-1 1.5 2}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" --target kxlabel_bench kxlabel_qml_bench
BENCH="$BUILD_DIR/bin/kxlabel_bench"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

RUNS=()
for ratio in $RATIOS; do
  filter=$FILTER
  [ "$ratio" = 1 ] || filter=$HIDPI_FILTER
  echo "device pixel ratio $ratio" >&2
  QT_SCALE_FACTOR=$ratio "$BENCH" --benchmark_filter="$filter" --benchmark_repetitions="$REPS" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$BUILD_DIR/bench-$ratio.json" --benchmark_out_format=json >&2
  RUNS+=("$ratio=$BUILD_DIR/bench-$ratio.json")
done
MEMORY=()
for run in ours/1K qlabel/1K qtextdocument/1K ours/1M qtextdocument/1M; do
  out="$BUILD_DIR/memory-${run//\//-}.json"
  "$BENCH" --benchmark_filter="^memory/$run/" --benchmark_out="$out" --benchmark_out_format=json >/dev/null
  MEMORY+=("$out")
done
for big in 10M 10M-short; do
  "$BENCH" --benchmark_filter="^memory/ours/$big/" \
    --benchmark_out="$BUILD_DIR/memory-$big.json" --benchmark_out_format=json >/dev/null
  MEMORY+=("$BUILD_DIR/memory-$big.json")
done
# The QML label in a ListView, in a program of its own (Qt Quick's
# software renderer on the offscreen platform), at ratio 1 and 2.
QML_FILTER=${QML_FILTER:-'^qml-list-'}
QML=()
for scale in 1 2; do
  QT_SCALE_FACTOR=$scale "$BUILD_DIR/bin/kxlabel_qml_bench" --benchmark_filter="$QML_FILTER" \
    --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
    --benchmark_out="$BUILD_DIR/bench-qml-$scale.json" --benchmark_out_format=json >&2
  QML+=("$BUILD_DIR/bench-qml-$scale.json")
done
python3 scripts/bench_table.py "${RUNS[@]}" "${QML[@]}" "${MEMORY[@]}"
