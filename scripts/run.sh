#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program on the sample caption.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
"${BUILD_DIR:-build}/bin/kxlabel" tokens examples/memo.kxl
