#!/usr/bin/env bash
# Runs a test program at a display of its own, as a shop's computer shows the
# windows: Xvfb at 1366x768 with the openbox window manager, both started
# here and stopped when the program ends.
#   screens/with_display.sh PROGRAM [ARGUMENTS]
# Exits 77 (a skipped test for ctest) when Xvfb or openbox is missing.
#
# Every wait below is for a state of the display (its number written, a
# client let in, the window manager named on the root window), never for a
# fixed time: on a busy machine each step only takes longer.
set -uo pipefail
for tool in Xvfb openbox xprop xdotool xdpyinfo; do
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

# A free display: the server writes its number, a whole line, once it takes
# clients. -noreset: the server keeps running as it is when its last client
# leaves (the checks below come and go before the window manager stays).
Xvfb -displayfd 3 -noreset -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
until grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; do
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -n 1 "$work/display")"
# A client is let in and answered.
until xdpyinfo >/dev/null 2>&1; do
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb stopped before it took clients:"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.05
done

# The window manager is in charge once it names itself on the root window
# with a window of its own that exists. One that could not start (a display
# refusing it for a moment) is started again, a few times at most.
wmRunning() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
  [ -n "$id" ] && xprop -id "$id" _NET_WM_NAME >/dev/null 2>&1
}
for try in 1 2 3 4 5; do
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  until wmRunning; do
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
  done
  wmRunning && break
  echo "openbox did not start (try $try):"
  cat "$work/openbox.log"
  wait "$wm" 2>/dev/null
  wm=""
done
[ -n "$wm" ] || { echo "openbox could not be started"; exit 1; }
QT_QPA_PLATFORM=xcb "$@"
