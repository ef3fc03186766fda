#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds the project into ${BUILD_DIR:-build}.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DKX_WERROR=ON "$@" >/dev/null
cmake --build "$BUILD_DIR"
