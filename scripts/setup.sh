#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, testing and running need.
# Only packages that are missing are installed, so a second run is quick.
set -euo pipefail

# Each line says what needs its packages; everything else they need comes
# with them (qt6-base-dev brings Qt's tools and the OpenGL headers). What the
# Debian packages' build needs is also listed in debian/control
# (Build-Depends); keep both in step.
PACKAGES=(
  build-essential cmake ninja-build      # the build (g++, make, dpkg-dev)
  qt6-base-dev                           # the Qt 6 layer, the widgets, the test tool
  qt6-svg-dev                            # kxlabel render writes SVG; tests render the widgets as SVG
  libicu-dev                             # the core's Unicode line breaking (dictionaries for Thai, Lao, Khmer, Myanmar) and bidi
  libharfbuzz-dev                        # the Qt layer shapes words with HarfBuzz, as Qt's own layout does
  libmd4c-dev                            # the core reads Markdown captions with md4c (the parser Qt's Markdown uses)
  qt6-tools-dev libqt6opengl6-dev        # the Designer plugin; its test loads forms (UiTools needs OpenGLWidgets)
  qt6-declarative-dev                    # the QML module KxLabel (Qt Quick, the QML tools: qmllint, qmltestrunner)
  qml6-module-qtquick qml6-module-qtqml-workerscript  # import QtQuick (which needs QtQml.WorkerScript)
  qml6-module-qtquick-window qml6-module-qtquick-layouts qml6-module-qttest  # the QML tests
  qml6-module-qtquick-controls qml6-module-qtquick-templates  # examples/qml (Qt Quick Controls)
  qml-qt6                                # /usr/lib/qt6/bin/qml, to run examples/qml/main.qml as it is
  libgtest-dev libbenchmark-dev          # the tests, the benchmarks
  python3-dev python3-pyqt6 pyqt6-dev sip-tools python3-pyqtbuild dh-python pyqt6-dev-tools python3-pytest  # the PyQt6 module kxlabel, its Debian package, its tests (uic, pytest)
  poppler-utils                          # pdftotext: tests read the words back out of PDF output
  xvfb xauth xdotool                     # the test tool's real-window test
  fonts-wine fonts-dejavu-core           # the fonts that tests and pictures are measured with
  debhelper lintian pkg-config           # scripts/check-install.sh: the Debian packages, their check, a pkg-config build
  clang-14 libclang-rt-14-dev            # scripts/sanitize.sh and scripts/fuzz.sh (CI)
  clang-format-14                        # scripts/check-format.sh
  unicode-data                           # tests check line breaks and bidi against Unicode's own test data (LineBreakTest.txt, BidiCharacterTest.txt)
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
