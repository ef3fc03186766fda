#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into ${ASAN_BUILD_DIR:-build-asan}, runs the whole test suite there, then
# starts and quits the test tool off-screen under LeakSanitizer. Warnings are
# errors here as in the g++ build, so this build also keeps the code
# warning-free under clang.
# Leaks inside Qt's and fontconfig's own caches are listed, with the reason,
# in scripts/lsan.supp; nothing of this project's code may be suppressed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
ROOT=$(pwd)

# UBSan's vptr check needs the type information of every polymorphic class a
# test reaches into; the libraries export only their public API, so their
# internal classes' type information is hidden from the tests and the check
# is left out. Every other check of both sanitizers runs.
SANITIZE="-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer -fno-sanitize-recover=all"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# -O1 and line tables only (-g1): exact reports, a quicker build than -O2 -g.
# The benchmarks are built too (not run), so clang sees every file.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DKX_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="$SANITIZE" \
  -DCMAKE_EXE_LINKER_FLAGS="$SANITIZE" -DCMAKE_SHARED_LINKER_FLAGS="$SANITIZE" \
  -DKX_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR"

export QT_QPA_PLATFORM=offscreen
(cd "$BUILD_DIR" && ctest --output-on-failure -j2)

# The test tool starts, lays its window out, draws it and quits: every
# allocation of ours must be freed by then.
PICTURE="$BUILD_DIR/leak-check.png"
"$BUILD_DIR/bin/kxlabel-demo" --screenshot "$PICTURE" >/dev/null
echo "sanitize: leak check of kxlabel-demo --screenshot passed"
