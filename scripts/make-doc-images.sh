#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates the pictures of the documentation in docs/images/: the test
# tool's window (kxlabel-demo.png), the item views example's window
# (item-views.png), the QML example's window (qml-example.png), the Python
# example's dialog when the build has the Python module
# (python/kxlabel-example.png) and one picture per caption file
# docs/images/NAME.kxl (NAME.png), painted by 'kxlabel render'. Run it after
# any change to rendering or to the test tool's window, and check the
# pictures in. Builds the four programs into ${BUILD_DIR:-build} first.
#   --out DIR    write the pictures into DIR instead of docs/images/
#   --tools DIR  use the programs already built in DIR (no build), and
#                leave the Python example's picture out
# The tests use both to check that the pictures checked in are current (the
# Python example's, which needs the interpreter the module was built for,
# is checked by tests/python).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
IMAGES=docs/images
OUT=$IMAGES
TOOLS=""
PYTHON_MODULE=""
while (($#)); do
  case $1 in
    --out) OUT=${2:?make-doc-images: --out needs a folder}; shift 2 ;;
    --tools) TOOLS=${2:?make-doc-images: --tools needs a folder}; shift 2 ;;
    -h | --help)
      echo "usage: scripts/make-doc-images.sh [--out DIR] [--tools DIR]"
      exit 0
      ;;
    *)
      echo "make-doc-images: unknown argument '$1'; usage: scripts/make-doc-images.sh [--out DIR] [--tools DIR]" >&2
      exit 2
      ;;
  esac
done
if [ -z "$TOOLS" ]; then
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DKX_WERROR=ON >/dev/null
  fi
  cmake --build "$BUILD_DIR" --target kxlabel kxlabel_demo kxlabel_item_views kxlabel_qml_example >/dev/null
  if grep -q '^KX_BUILD_PYTHON:BOOL=ON' "$BUILD_DIR/CMakeCache.txt"; then
    cmake --build "$BUILD_DIR" --target kxlabel_python >/dev/null
    PYTHON_MODULE=$BUILD_DIR/python
  fi
  TOOLS=$BUILD_DIR/bin
fi
mkdir -p "$OUT"
KXLABEL=$TOOLS/kxlabel
# The same pictures on any machine: off-screen, the fonts that scripts/setup.sh
# installs, no desktop settings.
export QT_QPA_PLATFORM=offscreen
unset QT_SCALE_FACTOR QT_FONT_DPI

"$TOOLS/kxlabel-demo" --screenshot "$OUT/kxlabel-demo.png" >/dev/null
echo "$OUT/kxlabel-demo.png"
"$TOOLS/kxlabel-item-views" --screenshot "$OUT/item-views.png" >/dev/null 2>&1
echo "$OUT/item-views.png"
"$TOOLS/kxlabel-qml-example" --screenshot "$OUT/qml-example.png" >/dev/null 2>&1
echo "$OUT/qml-example.png"
# The Python example, with the module of the same build.
if [ -n "$PYTHON_MODULE" ]; then
  PYTHON=${PYTHON:-python3}
  "$PYTHON" -c 'import PyQt6.QtWidgets' 2>/dev/null || PYTHON=/usr/bin/python3
  mkdir -p "$OUT/python"
  PYTHONPATH=$PYTHON_MODULE "$PYTHON" examples/python/kxlabel_example.py \
    --screenshot "$OUT/python/kxlabel-example.png" >/dev/null 2>&1
  echo "$OUT/python/kxlabel-example.png"
fi

# Options per caption beyond the common ones (9-point text on white).
declare -A EXTRA=(
  [links]="--hover 200,8"
  [tabs]="--auto-width 0 --width 420"
  [url]="--line-breaking unicode --auto-width 0 --width 120"
)
for caption in "$IMAGES"/*.kxl; do
  name=$(basename "$caption" .kxl)
  # shellcheck disable=SC2086
  "$KXLABEL" render --background clWhite --font-size 9 --link-font-size 9 --hover-font-size 9 \
    ${EXTRA[$name]:-} "$caption" -o "$OUT/$name.png"
  echo "$OUT/$name.png"
done
