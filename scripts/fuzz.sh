#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into ${FUZZ_BUILD_DIR:-build-fuzz} and runs each
# target for FUZZ_SECONDS (default 60) seconds, all at once. The widget
# target runs the Qt label on the offscreen platform. The corpus
# grows in <build dir>/corpus/<target>, seeded from the sample texts
# (examples/, the test tool's texts), fuzz/seeds/ and fuzz/regressions/.
# A crash, leak, hang or failed check stops with the input saved in
# <build dir>/artifacts/; keep it as a regression case in
# fuzz/regressions/<target>/ once the fault is mended (the ordinary tests
# replay that folder).
#
# The widget target runs twice, with the machine's fonts and with the test
# fonts, and without libFuzzer's per-input leak check or its entropic input
# schedule: Qt's caches make almost every input look like a leak (so each
# was run twice and the heap scanned), and the schedule's bookkeeping over
# the Qt layer's many features took half the time. LeakSanitizer still
# checks the whole run when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_PER_TARGET=${FUZZ_SECONDS:-60}
TARGETS=(markup rich layout widget)
# Runs: a target, or a target and a name (<target>:<name>).
RUNS=(markup rich layout widget widget:widget-test-fonts)

SANITIZE="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$SANITIZE" -DBUILD_SHARED_LIBS=OFF -DKX_WERROR=ON \
  -DKX_BUILD_FUZZERS=ON -DKX_BUILD_TESTS=OFF -DKX_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target kxlabel_fuzz_seeds "${TARGETS[@]/#/kxlabel_fuzz_}"

mkdir -p "$BUILD_DIR/artifacts" "$BUILD_DIR/logs"
"$BUILD_DIR/bin/kxlabel_fuzz_seeds" "$BUILD_DIR/seeds" examples/*.kxl fuzz/seeds/* >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Memory that fontconfig keeps for the life of the process is no leak of
# ours (see the file).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen
pids=()
names=()
for Run in "${RUNS[@]}"; do
  T=${Run%%:*}
  Name=${Run#*:}
  Flags=()
  Fonts=()
  [[ $T == widget ]] && Flags=(-detect_leaks=0 -entropic=0)
  [[ $Name == *-test-fonts ]] && Fonts=(FONTCONFIG_FILE="$PWD/tests/test-fonts.conf")
  mkdir -p "$BUILD_DIR/corpus/$Name"
  env "${Fonts[@]}" "$BUILD_DIR/bin/kxlabel_fuzz_$T" \
    -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 -max_len=16384 "${Flags[@]}" \
    -dict=fuzz/markup.dict -artifact_prefix="$BUILD_DIR/artifacts/$Name-" -print_final_stats=1 \
    "$BUILD_DIR/corpus/$Name" "$BUILD_DIR/seeds/$T" "fuzz/regressions/$T" \
    >"$BUILD_DIR/logs/$Name.log" 2>&1 &
  pids+=($!)
  names+=("$Name")
done

failed=0
passed=0
for I in "${!names[@]}"; do
  T=${names[$I]}
  if wait "${pids[$I]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD_DIR/logs/$T.log" | grep -o '[0-9]*$' || echo '?')
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$BUILD_DIR/logs/$T.log" | grep -o '[0-9]*$' || echo '?')
    cov=$(grep -o 'cov: [0-9]*' "$BUILD_DIR/logs/$T.log" | tail -1 || true)
    echo "fuzz $T: ok, $runs runs in ${SECONDS_PER_TARGET}s, $rate a second ($cov)"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "fuzz $T: FAILED; log $BUILD_DIR/logs/$T.log, input in $BUILD_DIR/artifacts/" >&2
    tail -n 60 "$BUILD_DIR/logs/$T.log" >&2
  fi
done
echo "fuzz: $passed passed, $failed failed"
((failed == 0))
