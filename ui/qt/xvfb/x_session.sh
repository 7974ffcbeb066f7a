# Sourced by the Xvfb tests: starts a private Xvfb display of the size in
# $screen (default 400x300) with a compositor beside it and gives helpers to
# wait, fail and read pixels. Exits 77 (skipped) when the X tools are not
# installed. Every process the test starts is put in "pids" and ended on exit.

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
  echo "--- probe errors"; tail -n 40 "$work/probe.err"
  exit 1
}

# Waits up to five seconds (or $patience tenths of a second) for a command to succeed.
eventually() {
  for _ in $(seq "${patience:-50}"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

Xvfb -displayfd 3 -screen 0 "${screen:-400x300}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
pids+=($!)
eventually test -s "$work/display" || { cat "$work/xvfb.err"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"

xcompmgr 2>/dev/null &
pids+=($!)

pixel() {
  import -silent -window root -crop "1x1+$1+$2" +repage "$work/pixel.png" 2>/dev/null &&
    convert "$work/pixel.png" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
shows() { [[ "$(pixel "$1" "$2")" == "$3" ]]; }

red=255,0,0
green=0,255,0
blue=0,0,255
yellow=255,255,0
