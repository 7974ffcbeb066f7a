#!/usr/bin/env bash
# Runs the overlay probe on a private Xvfb display with a compositor beside
# it, then checks from screenshots, clicks, keys and the probe's commands
# that only the overlay's circle belongs to the overlay (around it the green
# window below shows and gets the clicks), that the blue panel takes the mouse
# only where its hit test says so and takes keyboard focus, fades out, that
# the attached square moves with the circle's panel and that ordering the
# panel out hides it. Saves a screenshot at the second argument. Exits 77
# (skipped) when the X tools are not installed.
set -uo pipefail

probe=$1
screenshot=$2
source "$(dirname "$0")/x_session.sh"

mkfifo "$work/commands"
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb "$probe" <"$work/commands" >"$work/probe.out" 2>"$work/probe.err" &
pids+=($!)
exec 4>"$work/commands"
tell() { echo "$1" >&4; }

# The overlay spans 100..300 x 50..250; its circle has its centre at 200,150 and a radius of 50.
eventually shows 200 150 "$red" || fail "the circle is not drawn: $(pixel 200 150)"
shows 115 65 "$green" || fail "the window below does not show beside the circle: $(pixel 115 65)"
shows 290 240 "$green" || fail "the window below does not show beside the circle: $(pixel 290 240)"

xdotool mousemove 115 65 click 1
eventually grep -q "below clicked at 115,65" "$work/probe.out" || fail "a click beside the circle did not reach the window below"
# Screen points have y up from the bottom of the 300 points high screen.
eventually grep -q "pointer pressed at 115,235 button 1" "$work/probe.out" ||
  fail "the pointer intent source did not hear the click"
xdotool mousemove 200 150 click 1
eventually grep -q "overlay tapped" "$work/probe.out" || fail "a click on the circle did not reach the overlay"
if grep -q "below clicked at 200,150" "$work/probe.out"; then fail "a click on the circle went through"; fi

# The blue panel spans 10..90 x 200..280 and is solid on its left half only.
shows 70 240 "$blue" || fail "the blue panel is not drawn: $(pixel 70 240)"
xdotool mousemove 70 240
sleep 0.2  # the pass-through tracking looks about 30 times a second
xdotool click 1
eventually grep -q "below clicked at 70,240" "$work/probe.out" || fail "a click outside the solid half did not go through"
xdotool mousemove 30 240
sleep 0.2
xdotool click 1
eventually grep -q "blue tapped" "$work/probe.out" || fail "a click on the solid half did not reach the panel"
if grep -q "below clicked at 30,240" "$work/probe.out"; then fail "a click on the solid half went through"; fi

tell focus
blue_is_key() { tell report && grep -q "blue is key: 1" "$work/probe.out"; }
eventually blue_is_key || fail "the blue panel did not take keyboard focus"
xdotool key Escape
eventually grep -q "key down 53" "$work/probe.out" || fail "the focused panel did not get the key"

tell move
eventually shows 380 70 "$yellow" || fail "the attached square did not move with its parent: $(pixel 380 70)"
shows 320 70 "$green" || fail "the attached square stayed behind: $(pixel 320 70)"
shows 260 150 "$red" || fail "the circle did not move: $(pixel 260 150)"
import -silent -window root "$screenshot" || fail "no screenshot"

tell fade
eventually grep -q "faded to 0" "$work/probe.out" || fail "the fade did not end at its target"
eventually shows 70 240 "$green" || fail "the faded panel still shows: $(pixel 70 240)"

tell hide
eventually shows 260 150 "$green" || fail "the circle's panel still shows after ordering it out: $(pixel 260 150)"
xdotool mousemove 260 150 click 1
eventually grep -q "below clicked at 260,150" "$work/probe.out" || fail "a click where the hidden panel was did not go through"

echo "passed: clicks, keys, focus, fading, attaching and hiding behave on a real X server"
