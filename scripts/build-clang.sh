#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything with clang into ${CLANG_BUILD_DIR:-build-clang}, with
# warnings as errors (-Wall -Wextra -Wpedantic -Werror), so the code stays
# warning-free under both g++ and clang. With --test it then runs every test
# there as well. Installs what is missing first (clang included).
set -euo pipefail
cd "$(dirname "$0")/.."
RUN_TESTS=0
for arg in "$@"; do
  case $arg in
    --test) RUN_TESTS=1 ;;
    -h | --help)
      echo "usage: scripts/build-clang.sh [--test]"
      exit 0
      ;;
    *)
      echo "build-clang: unknown argument '$arg'; usage: scripts/build-clang.sh [--test]" >&2
      exit 2
      ;;
  esac
done
bash scripts/setup.sh
if ! command -v clang++ >/dev/null; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "build-clang: installing clang"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang
fi
BUILD_DIR=${CLANG_BUILD_DIR:-build-clang}
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DKX_WERROR=ON >/dev/null
cmake --build "$BUILD_DIR"
if ((RUN_TESTS)); then
  export QT_QPA_PLATFORM=offscreen
  cd "$BUILD_DIR"
  ctest --output-on-failure -j2
fi
