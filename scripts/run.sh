#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and starts the test tool: its window when
# a display is available, otherwise a picture of the window
# (build/kxlabel-demo.png), whose path is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD_DIR/bin/kxlabel-demo"
fi
echo "No display: writing a picture of the test tool's window instead."
"$BUILD_DIR/bin/kxlabel-demo" --screenshot "$BUILD_DIR/kxlabel-demo.png"
