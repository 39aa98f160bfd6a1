#!/usr/bin/env bash
# Runs a test program at a display of its own, as a shop's computer shows the
# windows: Xvfb at 1366x768 with the openbox window manager, both started
# here and stopped when the program ends.
#   screens/with_display.sh PROGRAM [ARGUMENTS]
# Exits 77 (a skipped test for ctest) when Xvfb or openbox is missing.
set -uo pipefail
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
work=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# A free display: the server writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
until [ -s "$work/display" ]; do
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -n 1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager is in charge once it names itself on the root window.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  kill -0 "$wm" 2>/dev/null || { echo "openbox did not start:"; cat "$work/openbox.log"; exit 1; }
  sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
