# Sourced by the application's Xvfb tests after x_session.sh: starts the probe
# program $probe in a private home folder on a free loopback port, with its
# output in $work/probe.out and $work/probe.err.

# A free port below the kernel's ephemeral range, which nothing else is handed meanwhile.
port=$(python3 -c '
import random, socket
while True:
    port = random.randrange(20000, 32000)
    try:
        socket.socket().bind(("127.0.0.1", port))
        print(port)
        break
    except OSError:
        pass')
mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CACHE_HOME="$work/home/.cache" ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb \
  "$probe" "$work/home" "$port" >"$work/probe.out" 2>"$work/probe.err" &
pids+=($!)
