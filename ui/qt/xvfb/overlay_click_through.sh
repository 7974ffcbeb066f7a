#!/usr/bin/env bash
# Runs the overlay probe on a private Xvfb display with a compositor beside
# it, then checks from screenshots and clicks that only the overlay's circle
# belongs to the overlay: around it the green window below shows and gets
# the clicks. Exits 77 (skipped) when the X tools are not installed.
set -uo pipefail

probe=$1
for tool in Xvfb xcompmgr xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- probe output"; cat "$work/probe.out"
  exit 1
}

# Waits up to five seconds for a command to succeed.
eventually() {
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

Xvfb -displayfd 3 -screen 0 400x300x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
pids+=($!)
eventually test -s "$work/display" || { cat "$work/xvfb.err"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"

xcompmgr 2>/dev/null &
pids+=($!)
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb "$probe" >"$work/probe.out" 2>"$work/probe.err" &
pids+=($!)

pixel() {
  import -silent -window root -crop "1x1+$1+$2" +repage "$work/pixel.png" 2>/dev/null &&
    convert "$work/pixel.png" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
shows() { [[ "$(pixel "$1" "$2")" == "$3" ]]; }

red=255,0,0
green=0,255,0
# The overlay spans 100..300 x 50..250; its circle has its centre at 200,150 and a radius of 50.
eventually shows 200 150 "$red" || fail "the circle is not drawn: $(pixel 200 150)"
shows 115 65 "$green" || fail "the window below does not show beside the circle: $(pixel 115 65)"
shows 290 240 "$green" || fail "the window below does not show beside the circle: $(pixel 290 240)"

xdotool mousemove 115 65 click 1
eventually grep -q "below clicked at 115,65" "$work/probe.out" || fail "a click beside the circle did not reach the window below"
xdotool mousemove 200 150 click 1
eventually grep -q "overlay tapped" "$work/probe.out" || fail "a click on the circle did not reach the overlay"
if grep -q "below clicked at 200,150" "$work/probe.out"; then fail "a click on the circle went through"; fi

echo "passed: the window below shows and takes clicks beside the overlay's circle"
