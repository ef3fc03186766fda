#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted as .clang-format
# says, with clang-format-14; changes nothing. Lists each file that is not
# and exits 1 if there is any. To format files in place, run
#   clang-format-14 -i FILE...
# Arguments, if any, are the files to check instead of all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$FORMAT" >/dev/null; then
  echo "check-format: $FORMAT not found (Debian package clang-format-14)" >&2
  exit 2
fi
if (($#)); then
  FILES=("$@")
else
  # Tracked and new files alike, build folders left out.
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t FILES < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc' | sort)
  else
    mapfile -t FILES < <(find . -path './build*' -prune -o -path './out' -prune -o -type f \
      \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print | sed 's|^\./||' | sort)
  fi
fi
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
  exit 1
fi
echo "check-format: ${#FILES[@]} files formatted"
