#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the project as others get it: the Debian packages that debian/
# builds, installed into a scratch root.
#   1. dpkg-buildpackage builds every package from a copy of the source
#      tree in ${PKG_BUILD_DIR:-build-deb} (tests left out: they have run
#      before; the CMake build folder is kept there, so a second run only
#      compiles what changed); the packages stay there;
#   2. lintian checks them: no error, and every warning is one that
#      docs/packaging.md explains;
#   3. package contents and relations: names after the SONAMEs, shlibs and
#      ldconfig triggers, dependencies between the packages, the Designer
#      plugin in Qt's own plugin folder, the QML module in Qt's QML folder,
#      no RUNPATH, no internal header;
#   4. all packages unpacked into a scratch root, where `kxlabel` and
#      `kxlabel-demo` run;
#   5. examples/consumer and examples/item_views built against that root
#      with find_package(KxLabel), and a core-only project without Qt, all
#      run; examples/qml built and run with the packaged QML module, which
#      qmllint knows from its type information;
#   6. examples/consumer/pkgconfig_check.cpp compiled with the documented
#      pkg-config command alone and run (it starts a QApplication);
#   7. the Python module of python3-kxlabel imported from that root, a form
#      with the label and the panel loaded and compiled with PyQt6's uic
#      through the installed widget plugin, the Python example run;
#   8. the symbols each library exports, checked against its public headers;
#      the QML plugin exports only what the QML engine loads it by.
# Prints one line per step; any failure stops with a message and status 1.
# Output is piped into grep without -q: grep -q stops at the first match,
# and the writer then dies of SIGPIPE, which pipefail reports as a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
TOP=$PWD
PKG_DIR=$(mkdir -p "${PKG_BUILD_DIR:-build-deb}" && cd "${PKG_BUILD_DIR:-build-deb}" && pwd)
export QT_QPA_PLATFORM=offscreen

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kxlabel-install.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# Qt wants a private runtime folder; without one it warns on every start.
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Each step that passed prints one line; the last line counts them.
PASSED=0
step() {
  echo "check-install: $*"
  PASSED=$((PASSED + 1))
}
fail() {
  echo "check-install: FAILED: $*" >&2
  echo "check-install: $PASSED passed, 1 failed"
  exit 1
}
# Fails unless every pattern matches a line of the file (grep -E).
expect_lines() {
  local file=$1 what=$2
  shift 2
  local pattern
  for pattern in "$@"; do
    grep -Eq -- "$pattern" "$file" || fail "$what: nothing matches '$pattern'"
  done
}

VERSION=$(sed -n 's/^project(KxLabel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$VERSION" ] || fail "no project version in CMakeLists.txt"
DEB_VERSION=$(dpkg-parsechangelog -S Version)
[ "$DEB_VERSION" = "$VERSION" ] || fail "debian/changelog is at $DEB_VERSION, the project at $VERSION"
SOVERSION=$(echo "$VERSION" | cut -d. -f1-2)
[ "${VERSION%%.*}" = 0 ] || SOVERSION=${VERSION%%.*}
MULTIARCH=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
ARCH=$(dpkg-architecture -qDEB_HOST_ARCH)
LIBDIR=usr/lib/$MULTIARCH
LIBS=(core widgets panel)
PACKAGES=(libkxlabel-core$SOVERSION libkxlabel-widgets$SOVERSION libkxlabel-panel$SOVERSION libkxlabel-dev
  kxlabel-tools kxlabel-designer-plugin qml6-module-kxlabel python3-kxlabel)
PYDIST=usr/lib/python3/dist-packages
deb_of() { echo "$PKG_DIR/${1}_${VERSION}_$ARCH.deb"; }

# --- 1. The packages -------------------------------------------------------------
SRC=$PKG_DIR/kxlabel-$VERSION
rm -rf "$SRC" "$PKG_DIR"/*.deb "$PKG_DIR"/*.ddeb "$PKG_DIR"/*.changes "$PKG_DIR"/*.buildinfo
mkdir -p "$SRC"
# The files of the tree as git sees them (new ones included, build folders
# and other ignored files left out); without git, all but build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$SRC"
else
  tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$SRC"
fi
echo "check-install: building the Debian packages in $PKG_DIR"
(cd "$SRC" && KX_DEB_BUILD_DIR=$PKG_DIR/obj DEB_BUILD_OPTIONS="nocheck noddebs parallel=2" \
  dpkg-buildpackage -b -uc -us -nc -Pnocheck) >"$WORK/dpkg-buildpackage.log" 2>&1 || {
  tail -n 60 "$WORK/dpkg-buildpackage.log"
  fail "dpkg-buildpackage"
}
for p in "${PACKAGES[@]}"; do [ -f "$(deb_of "$p")" ] || fail "dpkg-buildpackage wrote no $(basename "$(deb_of "$p")")"; done
step "dpkg-buildpackage built ${PACKAGES[*]}"

# --- 2. lintian -------------------------------------------------------------------
lintian --fail-on none --show-overrides "$PKG_DIR"/*.changes >"$WORK/lintian.txt" 2>&1 ||
  fail "lintian did not run: $(cat "$WORK/lintian.txt")"
if grep -q '^E: ' "$WORK/lintian.txt"; then
  grep '^E: ' "$WORK/lintian.txt"
  fail "lintian reports errors"
fi
# Every warning, and every finding that debian/*.lintian-overrides accepts,
# must be explained in the packaging notes (by its tag).
while read -r tag; do
  grep -q -- "\`$tag\`" docs/packaging.md || {
    grep -E "^[WO]: .* $tag( |$)" "$WORK/lintian.txt"
    fail "lintian tag '$tag' is not explained in docs/packaging.md"
  }
done < <(sed -n 's/^[WO]: [^ ]*: \([^ ]*\).*/\1/p' "$WORK/lintian.txt" | sort -u)
step "lintian: no error; $(grep -c '^W: ' "$WORK/lintian.txt" || true) warnings and $(grep -c '^O: ' "$WORK/lintian.txt" ||
  true) overridden findings, each explained in docs/packaging.md"

# --- 3. Contents and relations ----------------------------------------------------
for p in "${PACKAGES[@]}"; do
  dpkg-deb -c "$(deb_of "$p")" | awk '{print $6}' >"$WORK/$p.files"
done
for lib in "${LIBS[@]}"; do
  p=libkxlabel-$lib$SOVERSION
  expect_lines "$WORK/$p.files" "$p" "^\./$LIBDIR/libkxlabel-$lib\.so\.$VERSION$" "^\./usr/share/doc/$p/copyright$"
  dpkg-deb -I "$(deb_of "$p")" shlibs | grep -x "libkxlabel-$lib $SOVERSION $p (>= $VERSION)" >/dev/null ||
    fail "$p: shlibs does not say 'libkxlabel-$lib $SOVERSION $p (>= $VERSION)'"
  dpkg-deb -I "$(deb_of "$p")" triggers | grep -x "activate-noawait ldconfig" >/dev/null || fail "$p: no ldconfig trigger"
  expect_lines "$WORK/libkxlabel-dev.files" libkxlabel-dev "^\./$LIBDIR/libkxlabel-$lib\.so$"
done
expect_lines "$WORK/libkxlabel-dev.files" libkxlabel-dev \
  "^\./usr/include/kxlabel/label\.h$" "^\./usr/include/kxqt/kx_label_widget\.h$" "^\./usr/include/kxqt/kx_panel\.h$" \
  "^\./$LIBDIR/cmake/KxLabel/KxLabelConfig\.cmake$" "^\./$LIBDIR/pkgconfig/kxlabel-widgets\.pc$"
expect_lines "$WORK/kxlabel-tools.files" kxlabel-tools "^\./usr/bin/kxlabel$" "^\./usr/bin/kxlabel-demo$" \
  "^\./usr/share/man/man1/kxlabel\.1\.gz$" "^\./usr/share/man/man1/kxlabel-demo\.1\.gz$"
QT_PLUGINS=$(qmake6 -query QT_INSTALL_PLUGINS)
expect_lines "$WORK/kxlabel-designer-plugin.files" kxlabel-designer-plugin "^\.$QT_PLUGINS/designer/libkxlabeldesigner\.so$"
QT_QML=$(qmake6 -query QT_INSTALL_QML)
expect_lines "$WORK/qml6-module-kxlabel.files" qml6-module-kxlabel "^\.$QT_QML/KxLabel/qmldir$" \
  "^\.$QT_QML/KxLabel/kxlabel\.qmltypes$" "^\.$QT_QML/KxLabel/libkxlabelplugin\.so$"
expect_lines "$WORK/python3-kxlabel.files" python3-kxlabel "^\./$PYDIST/kxlabel\.abi3\.so$" "^\./$PYDIST/kxlabel\.pyi$" \
  "^\./$PYDIST/kxlabel-$VERSION\.dist-info/METADATA$" "^\./$PYDIST/PyQt6/uic/widget-plugins/kxlabel\.py$"
# Dependencies between the packages come from the shlibs files.
depends() { dpkg-deb -f "$(deb_of "$1")" Depends | tr ',' '\n' | sed 's/^ *//'; }
needs() {
  local p=$1
  shift
  depends "$p" >"$WORK/$p.depends"
  expect_lines "$WORK/$p.depends" "$p Depends" "$@"
}
CORE="^libkxlabel-core$SOVERSION \(>= $VERSION\)$"
WIDGETS="^libkxlabel-widgets$SOVERSION \(>= $VERSION\)$"
PANEL="^libkxlabel-panel$SOVERSION \(>= $VERSION\)$"
needs "libkxlabel-widgets$SOVERSION" "$CORE" "^libqt6widgets6 "
needs "libkxlabel-panel$SOVERSION" "$WIDGETS" "^libqt6widgets6 "
needs kxlabel-tools "$CORE" "$WIDGETS" "$PANEL"
needs kxlabel-designer-plugin "$WIDGETS" "$PANEL"
needs qml6-module-kxlabel "$CORE" "$WIDGETS" "^libqt6quick6 " "^qml6-module-qtquick$" "^qml6-module-qtqml-workerscript$"
needs python3-kxlabel "$WIDGETS" "$PANEL" "^python3-pyqt6 \(>= 6\.4\)$" "^python3-pyqt6\.sip \(>= 13\.4\)$" \
  "^python3-pyqt6\.sip \(<< 14\)$" "^python3 "
needs libkxlabel-dev "^libkxlabel-core$SOVERSION \(= $VERSION\)$" "^qt6-base-dev$" "^libicu-dev$" "^libmd4c-dev$"
step "package contents, shlibs, ldconfig triggers and dependencies; the Designer plugin in $QT_PLUGINS/designer, the QML module in $QT_QML/KxLabel, the Python module in /$PYDIST"

# --- 4. Installed into a scratch root ---------------------------------------------
ROOT=$WORK/root
for p in "${PACKAGES[@]}"; do dpkg-deb -x "$(deb_of "$p")" "$ROOT"; done
# No RUNPATH anywhere: the libraries live where the system looks anyway.
while IFS= read -r -d '' f; do
  if readelf -d "$f" 2>/dev/null | grep -E '\((RUNPATH|RPATH)\)' >/dev/null; then fail "${f#"$ROOT"} has a RUNPATH"; fi
done < <(find "$ROOT" -type f \( -name '*.so*' -o -path '*/bin/*' \) -print0)
export LD_LIBRARY_PATH=$ROOT/$LIBDIR
for lib in "${LIBS[@]}"; do
  readelf -d "$ROOT/$LIBDIR/libkxlabel-$lib.so.$VERSION" | grep "SONAME.*\[libkxlabel-$lib\.so\.$SOVERSION\]" >/dev/null ||
    fail "libkxlabel-$lib has no SONAME libkxlabel-$lib.so.$SOVERSION"
done
ldd "$ROOT/usr/bin/kxlabel" | grep "libkxlabel-core.so.$SOVERSION => $ROOT/" >/dev/null ||
  fail "the packaged kxlabel does not use the packaged libkxlabel-core"
[ "$("$ROOT/usr/bin/kxlabel" --version)" = "kxlabel $VERSION" ] || fail "packaged kxlabel --version"
[ "$("$ROOT/usr/bin/kxlabel-demo" --version)" = "kxlabel-demo $VERSION" ] || fail "packaged kxlabel-demo --version"
"$ROOT/usr/bin/kxlabel-demo" --screenshot "$WORK/demo.png" >"$WORK/demo.log" 2>&1 || {
  cat "$WORK/demo.log"
  fail "packaged kxlabel-demo --screenshot"
}
[ -s "$WORK/demo.png" ] || fail "packaged kxlabel-demo wrote no picture"
unset LD_LIBRARY_PATH
step "every package unpacked into a scratch root: no RUNPATH; kxlabel, kxlabel-demo --version and --screenshot ran"

# --- 5. CMake projects using the installed package --------------------------------
export LD_LIBRARY_PATH=$ROOT/$LIBDIR
cmake -S examples/consumer -B "$WORK/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$ROOT/usr" \
  >"$WORK/consumer-configure.log" || {
  cat "$WORK/consumer-configure.log"
  fail "configuring examples/consumer"
}
cmake --build "$WORK/consumer" >"$WORK/consumer-build.log" || {
  cat "$WORK/consumer-build.log"
  fail "building examples/consumer"
}
"$WORK/consumer/kxlabel_consumer" "$WORK/consumer.png" || fail "running examples/consumer"
ldd "$WORK/consumer/kxlabel_consumer" | grep "libkxlabel-widgets.so.$SOVERSION => $ROOT/" >/dev/null ||
  fail "examples/consumer is not linked to the packaged libkxlabel-widgets"
step "examples/consumer built with find_package(KxLabel) and ran"

# The item views example, which the project's own build also builds.
cmake -S examples/item_views -B "$WORK/item-views" -G Ninja -DCMAKE_PREFIX_PATH="$ROOT/usr" \
  >"$WORK/item-views.log" 2>&1 && cmake --build "$WORK/item-views" >>"$WORK/item-views.log" 2>&1 || {
  cat "$WORK/item-views.log"
  fail "building examples/item_views against the packages"
}
"$WORK/item-views/kxlabel-item-views" --screenshot "$WORK/item-views.png" >>"$WORK/item-views.log" 2>&1 &&
  [ -s "$WORK/item-views.png" ] || {
  cat "$WORK/item-views.log"
  fail "running examples/item_views --screenshot"
}
step "examples/item_views built with find_package(KxLabel) and wrote its picture"

# The QML example, which finds the module where the package put it (below
# the scratch root, so QML_IMPORT_PATH names that folder), and qmllint,
# which knows the module's types from the packaged type information.
cmake -S examples/qml -B "$WORK/qml-example" -G Ninja >"$WORK/qml-example.log" 2>&1 &&
  cmake --build "$WORK/qml-example" >>"$WORK/qml-example.log" 2>&1 || {
  cat "$WORK/qml-example.log"
  fail "building examples/qml"
}
QML_IMPORT_PATH=$ROOT$QT_QML "$WORK/qml-example/kxlabel-qml-example" --screenshot "$WORK/qml-example.png" \
  >>"$WORK/qml-example.log" 2>&1 && [ -s "$WORK/qml-example.png" ] || {
  cat "$WORK/qml-example.log"
  fail "running examples/qml --screenshot with the packaged QML module"
}
QT_DEBUG_PLUGINS=1 QML_IMPORT_PATH=$ROOT$QT_QML "$WORK/qml-example/kxlabel-qml-example" --screenshot \
  "$WORK/qml-example.png" 2>&1 | grep -F "\"$ROOT$QT_QML/KxLabel/libkxlabelplugin.so\" loaded library" >/dev/null ||
  fail "examples/qml did not load the packaged QML plugin"
"$(qmake6 -query QT_INSTALL_BINS)/qmllint" -I "$ROOT$QT_QML" examples/qml/main.qml >"$WORK/qmllint.log" 2>&1 || {
  cat "$WORK/qmllint.log"
  fail "qmllint of examples/qml/main.qml with the packaged QML module"
}
step "examples/qml ran with the packaged QML module, and qmllint knows its types"

# The core alone, with Qt out of reach: COMPONENTS Core must not need it.
mkdir -p "$WORK/core-consumer"
cat >"$WORK/core-consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(KxLabelCoreConsumer LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(KxLabel CONFIG REQUIRED COMPONENTS Core)
if(TARGET KxLabel::Widgets OR TARGET Qt6::Core)
  message(FATAL_ERROR "COMPONENTS Core loaded the Qt targets")
endif()
add_executable(core_consumer main.cpp)
target_link_libraries(core_consumer PRIVATE KxLabel::Core)
CMAKE
cat >"$WORK/core-consumer/main.cpp" <<'CPP'
#include <cstdio>
#include "kxlabel/markup.h"
int main() {
  std::size_t Pos = 1;
  kx::TToken Token;
  const bool Ok = kx::GetNextToken(u"<fc:clRed>x", Pos, Token) && Token.Kind == kx::tkFontColor && Token.Value == 0xFF;
  std::puts(Ok ? "core_consumer: ok" : "core_consumer: FAILED");
  return Ok ? 0 : 1;
}
CPP
cmake -S "$WORK/core-consumer" -B "$WORK/core-consumer/build" -G Ninja -DCMAKE_PREFIX_PATH="$ROOT/usr" \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >"$WORK/core-consumer.log" 2>&1 &&
  cmake --build "$WORK/core-consumer/build" >>"$WORK/core-consumer.log" 2>&1 || {
  cat "$WORK/core-consumer.log"
  fail "a core-only project with find_package(KxLabel COMPONENTS Core)"
}
"$WORK/core-consumer/build/core_consumer" || fail "running the core-only project"
step "a core-only project built with COMPONENTS Core and no Qt, and ran"

# --- 6. One file built with pkg-config ----------------------------------------------
export PKG_CONFIG_PATH=$ROOT/$LIBDIR/pkgconfig
[ "$(pkg-config --modversion kxlabel-core)" = "$VERSION" ] || fail "pkg-config --modversion kxlabel-core"
[ "$(pkg-config --modversion kxlabel-widgets)" = "$VERSION" ] || fail "pkg-config --modversion kxlabel-widgets"
# The core's ICU and md4c, for static links (which is why libkxlabel-dev needs
# libicu-dev and libmd4c-dev).
pkg-config --print-requires-private kxlabel-core | grep -x "icu-uc" >/dev/null || fail "kxlabel-core.pc does not name icu-uc"
pkg-config --print-requires-private kxlabel-core | grep -x "md4c" >/dev/null || fail "kxlabel-core.pc does not name md4c"
# The command of docs/embedding.md, word for word.
cp examples/consumer/pkgconfig_check.cpp "$WORK/app.cpp"
# shellcheck disable=SC2046
(cd "$WORK" && g++ -std=c++20 app.cpp $(pkg-config --cflags --libs kxlabel-widgets)) ||
  fail "compiling with pkg-config"
"$WORK/a.out" || fail "running the pkg-config program (status $?)"
unset PKG_CONFIG_PATH LD_LIBRARY_PATH
step "a program built with 'g++ -std=c++20 app.cpp \$(pkg-config --cflags --libs kxlabel-widgets)' ran"

# --- 7. The Python module ----------------------------------------------------------------
# Debian's python3 with the packaged module and libraries in front: the
# import, the metadata, a form loaded at run time and compiled as pyuic6
# does through the widget plugin as installed, and the example.
PYTHON=/usr/bin/python3
export LD_LIBRARY_PATH=$ROOT/$LIBDIR PYTHONPATH=$ROOT/$PYDIST PYTHONDONTWRITEBYTECODE=1
"$PYTHON" -c "from kxlabel import TKxLabel" || fail "python3 -c 'from kxlabel import TKxLabel' with the packaged module"
[ "$("$PYTHON" -c 'import kxlabel; print(kxlabel.__file__)')" = "$ROOT/$PYDIST/kxlabel.abi3.so" ] ||
  fail "python3 imported kxlabel from elsewhere than the package"
ldd "$ROOT/$PYDIST/kxlabel.abi3.so" | grep "libkxlabel-widgets.so.$SOVERSION => $ROOT/" >/dev/null ||
  fail "the packaged kxlabel module does not use the packaged libkxlabel-widgets"
[ "$("$PYTHON" -c 'import importlib.metadata as m; print(m.version("kxlabel"))')" = "$VERSION" ] ||
  fail "importlib.metadata does not see kxlabel $VERSION"
"$PYTHON" - "$ROOT/$PYDIST/PyQt6/uic/widget-plugins" examples/consumer/consumer_form.ui "$WORK/ui_form.py" \
  >"$WORK/python.log" 2>&1 <<'PY' || {
import runpy, sys
from PyQt6 import uic
from PyQt6.QtWidgets import QApplication, QWidget
from PyQt6.uic import pyuic
import kxlabel

plugins, form, compiled = sys.argv[1:]
uic.widgetPluginPath.append(plugins)
app = QApplication([])
loaded = uic.loadUi(form)
sys.argv = ["pyuic6", form, "-o", compiled]
pyuic.main()
ui = next(v for k, v in runpy.run_path(compiled).items() if k.startswith("Ui_"))()
built = QWidget()
ui.setupUi(built)
for widget in (loaded, built):
    labels, panels = widget.findChildren(kxlabel.TKxLabel), widget.findChildren(kxlabel.TKxPanel)
    assert labels and panels and panels[0].borders() == kxlabel.TKxPanel.AllBorders, (labels, panels)
    assert labels[0].caption().startswith("<b>KxLabel</b>"), labels[0].caption()
assert "import kxlabel" in open(compiled).read()
PY
  cat "$WORK/python.log"
  fail "a form loaded and compiled with PyQt6's uic and the packaged widget plugin"
}
"$PYTHON" examples/python/kxlabel_example.py --screenshot "$WORK/python-example.png" >>"$WORK/python.log" 2>&1 &&
  [ -s "$WORK/python-example.png" ] || {
  cat "$WORK/python.log"
  fail "examples/python/kxlabel_example.py --screenshot with the packaged module"
}
unset LD_LIBRARY_PATH PYTHONPATH PYTHONDONTWRITEBYTECODE
step "python3: 'from kxlabel import TKxLabel', its metadata, a Designer form through loadUi() and pyuic6 with the packaged uic plugin, the example"

# --- 8. Exported symbols against the public headers -----------------------------------
# Every exported symbol of our own namespaces must name a class or function
# that an installed header declares; anything else would be an internal
# helper leaking out.
cat "$ROOT"/usr/include/kxlabel/*.h "$ROOT"/usr/include/kxqt/*.h >"$WORK/public-headers.txt"
SUMMARY=()
for lib in "${LIBS[@]}"; do
  nm -D --defined-only -C "$ROOT/$LIBDIR/libkxlabel-$lib.so.$VERSION" | cut -d' ' -f3- >"$WORK/$lib.symbols"
  # The entity a symbol belongs to: the first name after kx:: or kxqt::.
  grep -oE '(^|[ (<,])kx(qt)?::[A-Za-z_][A-Za-z0-9_]*' "$WORK/$lib.symbols" | sed 's/.*:://' | sort -u >"$WORK/$lib.names"
  while read -r name; do
    grep -qw -- "$name" "$WORK/public-headers.txt" || {
      grep -w -- "$name" "$WORK/$lib.symbols" | head -n 5
      fail "libkxlabel-$lib exports '$name', which no public header declares"
    }
  done <"$WORK/$lib.names"
  SUMMARY+=("$lib $(wc -l <"$WORK/$lib.symbols")")
done
step "exported symbols name only what the public headers declare ($(printf '%s, ' "${SUMMARY[@]}" | sed 's/, $//'))"
# The QML plugin: the engine loads it by its entry points; the item's own
# code (kxqt::) stays inside.
nm -D --defined-only -C "$ROOT$QT_QML/KxLabel/libkxlabelplugin.so" | cut -d' ' -f3- >"$WORK/qml.symbols"
for entry in qt_plugin_instance qt_plugin_query_metadata_v2; do
  grep -qx "$entry" "$WORK/qml.symbols" || fail "the QML plugin does not export $entry"
done
if grep -F 'kxqt::' "$WORK/qml.symbols" >"$WORK/qml.extra"; then
  head -n 5 "$WORK/qml.extra"
  fail "the QML plugin exports code of the item"
fi
step "the QML plugin exports its entry points and none of the item's code"
echo "check-install: $PASSED passed, 0 failed"
