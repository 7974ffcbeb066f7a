#!/usr/bin/env bash
# Runs the doctor card probe on a private Xvfb display and checks that the
# card shows the checks of the running program, and that a click on "Review
# report..." opens the report for review. Saves a screenshot of the results
# at the second argument. Exits 77 (skipped) when the X tools are not
# installed.
set -uo pipefail

probe=$1
screenshot=$2
screen=1024x768
source "$(dirname "$0")/../../ui/qt/xvfb/x_session.sh"

source "$(dirname "$0")/app_probe.sh"

button() { grep -o "review at [0-9,]*" "$work/probe.out" | tail -n1 | cut -d' ' -f3; }
button_shown() { [[ -n "$(button)" ]]; }
# The probe's stand-in process runner never runs the hook program, so each
# agent's delivery test waits out its time limit.
patience=300 eventually grep -q "^results [1-9]" "$work/probe.out" || fail "the card shows no checks"
eventually button_shown || fail "the card offers no report review"
IFS=, read -r x y <<<"$(button)"
# The card lies on the window's white paper, not on the empty screen.
! shows 300 380 0,0,0 || fail "the card is not drawn: $(pixel 300 380)"
import -silent -window root "$screenshot" || fail "no screenshot"

xdotool mousemove "$x" "$y" click 1
eventually grep -q "^reviewing" "$work/probe.out" || fail "clicking Review report... did not open the review"
echo "doctor card: $(grep "^results" "$work/probe.out"), review opened"
