#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the project as others consume it, from a build of its own
# (${PKG_BUILD_DIR:-build-pkg}, configured for the prefix /usr, without
# tests or benchmarks):
#   1. `cmake --install` into a temporary prefix: headers, versioned shared
#      libraries, the two programs, the CMake and pkg-config packages;
#   2. examples/consumer built against that prefix with find_package(KxLabel)
#      and run off-screen;
#   3. examples/consumer/pkgconfig_check.cpp compiled with pkg-config alone
#      and run;
#   4. the Debian package (cpack): its file list and dependencies, then its
#      contents unpacked into a scratch root, where `kxlabel --version` and
#      `kxlabel-demo --screenshot` run.
# Prints one line per step; any failure stops with a message and status 1.
set -euo pipefail
cd "$(dirname "$0")/.."
PKG_BUILD=${PKG_BUILD_DIR:-build-pkg}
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

echo "check-install: building into $PKG_BUILD"
cmake -S . -B "$PKG_BUILD" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DKX_WERROR=ON \
  -DKX_BUILD_TESTS=OFF -DKX_BUILD_BENCH=OFF >"$WORK/configure.log" || {
  cat "$WORK/configure.log"
  fail "configure"
}
cmake --build "$PKG_BUILD" >"$WORK/build.log" || {
  tail -n 60 "$WORK/build.log"
  fail "build"
}
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$PKG_BUILD/CMakeCache.txt")
LIBDIR=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$PKG_BUILD/CMakeCache.txt")
SOVERSION=$(echo "$VERSION" | cut -d. -f1-2)
[ "${VERSION%%.*}" = 0 ] || SOVERSION=${VERSION%%.*}
DESIGNER_PLUGIN=$(sed -n 's/^KX_DESIGNER_PLUGIN_DIR:STRING=//p' "$PKG_BUILD/CMakeCache.txt")/libkxlabeldesigner.so
HAS_DESIGNER=0
[ -f "$PKG_BUILD/plugins/designer/libkxlabeldesigner.so" ] && HAS_DESIGNER=1

# --- 1. Install into a temporary prefix ---------------------------------------
PREFIX=$WORK/prefix
cmake --install "$PKG_BUILD" --prefix "$PREFIX" >"$WORK/install.log"
(cd "$PREFIX" && find . \( -type f -o -type l \) | sort) >"$WORK/installed.txt"
EXPECTED=(
  "^\./bin/kxlabel$" "^\./bin/kxlabel-demo$"
  "^\./include/kxlabel/label\.h$" "^\./include/kxqt/kx_label_widget\.h$" "^\./include/kxqt/kx_panel\.h$"
  "^\./$LIBDIR/cmake/KxLabel/KxLabelConfig\.cmake$" "^\./$LIBDIR/cmake/KxLabel/KxLabelConfigVersion\.cmake$"
  "^\./$LIBDIR/pkgconfig/kxlabel-core\.pc$" "^\./$LIBDIR/pkgconfig/kxlabel-widgets\.pc$"
)
for lib in core widgets panel; do
  EXPECTED+=("^\./$LIBDIR/libkxlabel-$lib\.so$" "^\./$LIBDIR/libkxlabel-$lib\.so\.$SOVERSION$"
    "^\./$LIBDIR/libkxlabel-$lib\.so\.$VERSION$")
done
((HAS_DESIGNER)) && EXPECTED+=("^\./$DESIGNER_PLUGIN$")
expect_lines "$WORK/installed.txt" "installed files" "${EXPECTED[@]}"
for lib in core widgets panel; do
  readelf -d "$PREFIX/$LIBDIR/libkxlabel-$lib.so.$VERSION" | grep -q "SONAME.*\[libkxlabel-$lib\.so\.$SOVERSION\]" ||
    fail "libkxlabel-$lib has no SONAME libkxlabel-$lib.so.$SOVERSION"
done
[ "$("$PREFIX/bin/kxlabel" --version)" = "kxlabel $VERSION" ] || fail "installed kxlabel --version"
step "installed into a temporary prefix: $(wc -l <"$WORK/installed.txt") files, SONAME .so.$SOVERSION"

# --- 2. A CMake project using the installed package ---------------------------
cmake -S examples/consumer -B "$WORK/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$PREFIX" \
  >"$WORK/consumer-configure.log" || {
  cat "$WORK/consumer-configure.log"
  fail "configuring examples/consumer"
}
cmake --build "$WORK/consumer" >"$WORK/consumer-build.log" || {
  cat "$WORK/consumer-build.log"
  fail "building examples/consumer"
}
"$WORK/consumer/kxlabel_consumer" "$WORK/consumer.png" || fail "running examples/consumer"
# It must have used the installed libraries, not the build tree's.
ldd "$WORK/consumer/kxlabel_consumer" | grep -q "libkxlabel-widgets.so.$SOVERSION => $PREFIX/" ||
  fail "examples/consumer is not linked to the installed libkxlabel-widgets"
step "examples/consumer built with find_package(KxLabel) and ran"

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
cmake -S "$WORK/core-consumer" -B "$WORK/core-consumer/build" -G Ninja -DCMAKE_PREFIX_PATH="$PREFIX" \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >"$WORK/core-consumer.log" 2>&1 &&
  cmake --build "$WORK/core-consumer/build" >>"$WORK/core-consumer.log" 2>&1 || {
  cat "$WORK/core-consumer.log"
  fail "a core-only project with find_package(KxLabel COMPONENTS Core)"
}
"$WORK/core-consumer/build/core_consumer" || fail "running the core-only project"
step "a core-only project built with COMPONENTS Core and no Qt, and ran"

# --- 3. One file built with pkg-config ------------------------------------------
export PKG_CONFIG_PATH=$PREFIX/$LIBDIR/pkgconfig
[ "$(pkg-config --modversion kxlabel-core)" = "$VERSION" ] || fail "pkg-config --modversion kxlabel-core"
[ "$(pkg-config --modversion kxlabel-widgets)" = "$VERSION" ] || fail "pkg-config --modversion kxlabel-widgets"
# The core's ICU, for static links.
pkg-config --print-requires-private kxlabel-core | grep -qx "icu-uc" || fail "kxlabel-core.pc does not name icu-uc"
# shellcheck disable=SC2046
g++ -std=c++20 -o "$WORK/pkgconfig_check" examples/consumer/pkgconfig_check.cpp \
  $(pkg-config --cflags --libs kxlabel-widgets) || fail "compiling with pkg-config"
LD_LIBRARY_PATH=$PREFIX/$LIBDIR "$WORK/pkgconfig_check" || fail "running the pkg-config program"
unset PKG_CONFIG_PATH
step "a program built with pkg-config kxlabel-widgets ran"

# --- 4. The Debian package -------------------------------------------------------------
(cd "$PKG_BUILD" && cpack -G DEB -B "$WORK/deb" >"$WORK/cpack.log" 2>&1) || {
  cat "$WORK/cpack.log"
  fail "cpack -G DEB"
}
DEB=$(find "$WORK/deb" -maxdepth 1 -name '*.deb' | head -n 1)
[ -n "$DEB" ] || fail "cpack wrote no .deb"
dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's/ ->.*//' >"$WORK/deb-files.txt"
DEB_EXPECTED=(
  "^\./usr/bin/kxlabel$" "^\./usr/bin/kxlabel-demo$"
  "^\./usr/include/kxqt/kx_label_widget\.h$" "^\./usr/$LIBDIR/cmake/KxLabel/KxLabelConfig\.cmake$"
  "^\./usr/$LIBDIR/pkgconfig/kxlabel-widgets\.pc$"
)
for lib in core widgets panel; do DEB_EXPECTED+=("^\./usr/$LIBDIR/libkxlabel-$lib\.so\.$VERSION$"); done
((HAS_DESIGNER)) && DEB_EXPECTED+=("^\./usr/$DESIGNER_PLUGIN$")
expect_lines "$WORK/deb-files.txt" "dpkg-deb -c" "${DEB_EXPECTED[@]}"
[ "$(dpkg-deb -f "$DEB" Package)" = kxlabel ] || fail "package name"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fail "package version"
dpkg-deb -f "$DEB" Depends | tr ',' '\n' | sed 's/^ *//' >"$WORK/deb-depends.txt"
expect_lines "$WORK/deb-depends.txt" "dpkg-deb -f Depends" \
  "^libqt6widgets6 " "^libqt6gui6 " "^libqt6core6 " "^libstdc\+\+6 " "^libc6 "
# Unpacked into a scratch root, the package's own programs run on its own
# libraries.
ROOT=$WORK/root
dpkg -x "$DEB" "$ROOT"
export LD_LIBRARY_PATH=$ROOT/usr/$LIBDIR
ldd "$ROOT/usr/bin/kxlabel" | grep -q "libkxlabel-core.so.$SOVERSION => $ROOT/" ||
  fail "the packaged kxlabel does not use the packaged libkxlabel-core"
[ "$("$ROOT/usr/bin/kxlabel" --version)" = "kxlabel $VERSION" ] || fail "packaged kxlabel --version"
"$ROOT/usr/bin/kxlabel-demo" --screenshot "$WORK/demo.png" >"$WORK/demo.log" 2>&1 || {
  cat "$WORK/demo.log"
  fail "packaged kxlabel-demo --screenshot"
}
[ -s "$WORK/demo.png" ] || fail "packaged kxlabel-demo wrote no picture"
unset LD_LIBRARY_PATH
step "$(basename "$DEB"): $(wc -l <"$WORK/deb-files.txt") entries, depends on $(dpkg-deb -f "$DEB" Depends)"
step "packaged kxlabel --version and kxlabel-demo --screenshot ran from a scratch root"
echo "check-install: $PASSED passed, 0 failed"
