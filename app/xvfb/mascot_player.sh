#!/usr/bin/env bash
# Runs the mascot player probe on a private Xvfb display and checks from
# screenshots that the clip plays in its overlay panel: red where the clip's
# alpha is opaque (the left half of the panel), the green window below where
# it is transparent (the right half). Saves a screenshot at the second
# argument. Exits 77 (skipped) when the X tools or the clip encoder are
# missing.
set -uo pipefail

probe=$1
screenshot=$2
source "$(dirname "$0")/../../ui/qt/xvfb/x_session.sh"

ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb "$probe" "$work" >"$work/probe.out" 2>"$work/probe.err" &
pids+=($!)
probe_pid=$!

# Encoded colours drift a little from the pure ones.
near() {
  local want=$3
  IFS=, read -r r g b <<<"$(pixel "$1" "$2")"
  IFS=, read -r wr wg wb <<<"$want"
  [[ -n "$r" ]] && (( r - wr < 24 && wr - r < 24 && g - wg < 24 && wg - g < 24 && b - wb < 24 && wb - b < 24 ))
}

eventually grep -q "^clip clip pose" "$work/probe.out" || {
  wait "$probe_pid"; [[ $? == 77 ]] && { cat "$work/probe.out"; exit 77; }
  fail "the clip was never shown"
}
eventually near 150 150 "$red" || fail "the opaque half of the clip is not drawn: $(pixel 150 150)"
near 110 60 "$red" || fail "the clip does not fill the panel: $(pixel 110 60)"
near 250 150 "$green" || fail "the window below does not show through the transparent half: $(pixel 250 150)"
near 50 150 "$green" || fail "the panel covers more than its frame: $(pixel 50 150)"
import -silent -window root "$screenshot" || fail "no screenshot"

eventually grep -q "^position clip" "$work/probe.out" || fail "no position reported"
read -r _ _ seconds < <(grep "^position clip" "$work/probe.out")
awk -v s="$seconds" 'BEGIN { exit !(s > 0.5) }' || fail "the clip did not play on: it is at $seconds s"
if grep -q "^error" "$work/probe.out"; then fail "the player reported an error"; fi
echo "mascot player: the clip plays in its overlay panel, at $seconds s after 1.5 s"
