#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a program on a private X server with Qt's X11 platform:
#   run_under_xvfb.sh PROGRAM [ARGS...]
# Xvfb chooses a free display itself, so parallel runs do not collide; the
# server is stopped when the program ends. Exits 77 (skipped) when Xvfb is
# not installed (scripts/setup.sh installs it).
set -euo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed; run scripts/setup.sh"
  exit 77
fi

work=$(mktemp -d)
xpid=""
cleanup() {
  if [ -n "$xpid" ]; then
    kill "$xpid" 2>/dev/null || true
    wait "$xpid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The server writes its display number to descriptor 3 once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xpid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:"
  cat "$work/xvfb.log"
  exit 1
fi

export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
