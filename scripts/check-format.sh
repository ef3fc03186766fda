#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ file of the project is formatted as .clang-format
# says, with clang-format-14, and that every source file (C++, CMake, SIP,
# scripts, pkg-config templates) names its licence in an SPDX line near its
# top (QML files too); changes nothing. Lists each file that is not and
# exits 1 if there is any. To format files in place, run
#   clang-format-14 -i FILE...
# Arguments, if any, are the files to check instead of all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$FORMAT" >/dev/null; then
  echo "check-format: $FORMAT not found (Debian package clang-format-14)" >&2
  exit 2
fi
SOURCE_PATTERNS=('*.cpp' '*.h' '*.hpp' '*.cc' '*.sh' '*.py' '*.sip' '*.qml' '*CMakeLists.txt' '*.cmake' '*.cmake.in' '*.pc.in'
  '*.toml.in' '.ci/run' 'debian/rules')
if (($#)); then
  FILES=()
  SOURCES=("$@")
  for f in "$@"; do
    case $f in *.cpp | *.h | *.hpp | *.cc) FILES+=("$f") ;; esac
  done
else
  # Tracked and new files alike, build folders left out.
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t FILES < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc' | sort)
    mapfile -t SOURCES < <(git ls-files --cached --others --exclude-standard -- "${SOURCE_PATTERNS[@]}" | sort)
  else
    mapfile -t FILES < <(find . -path './build*' -prune -o -path './out' -prune -o -type f \
      \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print | sed 's|^\./||' | sort)
    mapfile -t SOURCES < <(find . -path './build*' -prune -o -path './out' -prune -o -path './.git' -prune -o \
      -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' -o -name '*.sh' -o -name '*.py' -o -name '*.qml' \
      -o -name CMakeLists.txt -o -name '*.cmake' -o -name '*.cmake.in' -o -name '*.pc.in' -o -path ./.ci/run \
      -o -path ./debian/rules \) -print | sed 's|^\./||' | sort)
  fi
fi
unlicensed=0
for f in "${SOURCES[@]}"; do
  [ -f "$f" ] || continue
  if ! head -n 3 "$f" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "check-format: no 'SPDX-License-Identifier: MIT' line at the top: $f"
    unlicensed=$((unlicensed + 1))
  fi
done
bad=0
for f in "${FILES[@]}"; do
  [ -f "$f" ] || continue
  if ! "$FORMAT" --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "check-format: not formatted: $f"
    bad=$((bad + 1))
  fi
done
if ((bad)); then
  echo "check-format: $bad of ${#FILES[@]} files need formatting ($FORMAT -i FILE...)"
fi
if ((unlicensed)); then
  echo "check-format: $unlicensed of ${#SOURCES[@]} source files lack the licence line"
fi
((bad || unlicensed)) && exit 1
echo "check-format: ${#FILES[@]} files formatted, ${#SOURCES[@]} source files carry the licence line"
