#!/usr/bin/env bash
# Runs the surface hosting probe on a private Xvfb display and checks that
# the work-with-me app's panel opens beside the mascot's panel, takes
# keyboard focus, lets a click outside its drawn pixels through to the
# window below, closes when Escape reaches the app, and is gone afterwards.
# Saves a screenshot with the panel open at the second argument. Exits 77
# (skipped) when the X tools are not installed.
set -uo pipefail

probe=$1
screenshot=$2
screen=1024x768
source "$(dirname "$0")/../../ui/qt/xvfb/x_session.sh"

source "$(dirname "$0")/app_probe.sh"

surface() { grep -o "surface at [0-9,]*" "$work/probe.out" | tail -n1 | cut -d' ' -f3; }
surface_shown() { [[ -n "$(surface)" ]]; }
eventually surface_shown || fail "the app's surface did not open in a panel"
IFS=, read -r x y w h <<<"$(surface)"
eventually grep -q "surface at $x,$y,$w,$h key" "$work/probe.out" || fail "the surface's panel did not take keyboard focus"
# The mascot's panel spans 200..320 x 348..468 in X coordinates.
shows 260 408 "$red" || fail "the mascot's panel is not drawn: $(pixel 260 408)"
(( x >= 320 || x + w <= 200 || y >= 468 || y + h <= 348 )) || fail "the surface covers the mascot's panel at $x,$y,$w,$h"

# Drawn pixels in the middle of the panel; the window below shows in a corner the card leaves empty.
centre_x=$((x + w / 2)) centre_y=$((y + h / 2))
drawn_at_centre() { ! shows "$centre_x" "$centre_y" "$green"; }
eventually drawn_at_centre || fail "the surface draws nothing at its centre"
import -silent -window root "$screenshot" || fail "no screenshot"
outside=""
for corner in "$x $y" "$((x + w - 1)) $y" "$x $((y + h - 1))" "$((x + w - 1)) $((y + h - 1))"; do
  if shows $corner "$green"; then outside=$corner; break; fi
done
[[ -n "$outside" ]] || fail "the panel draws over all its corners"
read -r ox oy <<<"$outside"
xdotool mousemove "$ox" "$oy"
sleep 0.2  # the pass-through tracking looks about 30 times a second
xdotool click 1
eventually grep -q "below clicked at $ox,$oy" "$work/probe.out" || fail "a click outside the drawn pixels did not go through"

eventually grep -q "surface at $x,$y,$w,$h key" "$work/probe.out" || fail "the panel lost keyboard focus"
# Keys follow the pointer on a desktop without a window manager: it goes back over the card first.
xdotool mousemove "$centre_x" "$centre_y"
sleep 0.2
xdotool key Escape
eventually grep -q "surface gone" "$work/probe.out" || fail "Escape did not reach the app: the panel is still open"
eventually shows "$centre_x" "$centre_y" "$green" || fail "the panel still shows after it was hidden"

echo "passed: the app's panel opens beside the mascot, takes focus and clicks outside its pixels go through; Escape closes it"
