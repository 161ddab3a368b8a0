#!/usr/bin/env bash
# Starts the game in a window on a virtual display, waits until its window is on the screen, the game
# is still running and the window shows its picture, then closes it the way a window manager would
# (SIGTERM becomes a quit event) and expects a clean exit. The display is one the X server found free (-displayfd), so parallel runs
# never share one. A second argument sends another signal (HUP) and a third gives the exit status it
# must end with; a stop by signal must leave the saves folder with the settings written.
set -u
game=$1
signal=${2:-TERM}
expected=${3:-0}
work=$(mktemp -d)
xvfb=
pid=
trap '[ -n "$pid" ] && kill -KILL $pid 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

# Waits (up to $1 tenths of a second) until the command in the remaining arguments succeeds.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# Xvfb writes the display number to the descriptor once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
if ! wait_for 100 grep -q '^[0-9]' "$work/display"; then
  echo "the virtual display did not start" >&2
  exit 1
fi
display=":$(head -1 "$work/display")"

unset SDL_VIDEODRIVER
RINKMASH_DATA_DIR="$work/data"
mkdir -p "$RINKMASH_DATA_DIR"
export RINKMASH_DATA_DIR
DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" &
pid=$!

window_shown() { xwininfo -display "$display" -name Rinkmash 2>/dev/null | grep -q 'Map State: IsViewable'; }
if ! wait_for 300 window_shown; then
  echo "the game's window never appeared on $display" >&2
  exit 1
fi
if ! kill -0 $pid 2>/dev/null; then
  wait $pid
  echo "the game exited early with $?" >&2
  pid=
  exit 1
fi
# The window must show the game, whichever renderer it chose (a GL that draws on the CPU makes it
# take the software one): after the preloader, its picture has many colours, not one.
drawn() {
  xwd -display "$display" -name Rinkmash -silent > "$work/window.xwd" 2>/dev/null && python3 - "$work/window.xwd" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
head = struct.unpack(">25I", data[:100])
start = head[0] + head[19] * 12  # header with the window name, then the colour map
width, height, line = head[4], head[5], head[12]
colours = {data[start + y * line + x * 4:start + y * line + x * 4 + 3] for y in range(0, height, 7) for x in range(0, width, 7)}
sys.exit(0 if len(colours) > 200 else 1)
PY
}
if ! wait_for 100 drawn; then
  echo "the game's window shows no picture" >&2
  exit 1
fi
kill -$signal $pid
wait $pid
rc=$?
pid=
if [ $rc -ne "$expected" ]; then
  echo "the game exited with $rc after SIG$signal, not $expected" >&2
  exit 1
fi
if ! ls "$RINKMASH_DATA_DIR"/*.json >/dev/null 2>&1; then
  echo "the game left no saves after SIG$signal" >&2
  exit 1
fi
exit 0
