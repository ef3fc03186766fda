#!/usr/bin/env bash
# Regenerates the pictures of the documentation in docs/images/: the test
# tool's window (kxlabel-demo.png) and one picture per caption file
# docs/images/NAME.kxl (NAME.png), painted by 'kxlabel render'. Run it after
# any change to rendering or to the test tool's window, and check the
# pictures in. Builds the two programs into ${BUILD_DIR:-build} first.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
IMAGES=docs/images
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DKX_WERROR=ON >/dev/null
fi
cmake --build "$BUILD_DIR" --target kxlabel kxlabel_demo >/dev/null
KXLABEL=$BUILD_DIR/bin/kxlabel
# The same pictures on any machine: off-screen, the fonts that scripts/setup.sh
# installs, no desktop settings.
export QT_QPA_PLATFORM=offscreen
unset QT_SCALE_FACTOR QT_FONT_DPI

"$BUILD_DIR/bin/kxlabel-demo" --screenshot "$IMAGES/kxlabel-demo.png" >/dev/null
echo "$IMAGES/kxlabel-demo.png"

# Options per caption beyond the common ones (9-point text on white).
declare -A EXTRA=(
  [links]="--hover 200,8"
  [tabs]="--auto-width 0 --width 420"
)
for caption in "$IMAGES"/*.kxl; do
  name=$(basename "$caption" .kxl)
  # shellcheck disable=SC2086
  "$KXLABEL" render --background clWhite --font-size 9 --link-font-size 9 --hover-font-size 9 \
    ${EXTRA[$name]:-} "$caption" -o "$IMAGES/$name.png"
  echo "$IMAGES/$name.png"
done
