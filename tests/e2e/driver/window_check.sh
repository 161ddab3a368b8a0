#!/usr/bin/env bash
# Starts the game in a window on a virtual display, checks it keeps running, then closes it
# the way a window manager would (SIGTERM becomes a quit event) and expects a clean exit.
set -u
game=$1
display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "${RINKMASH_DATA_DIR:-}"' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
unset SDL_VIDEODRIVER
RINKMASH_DATA_DIR=$(mktemp -d)
export RINKMASH_DATA_DIR
DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" &
pid=$!
sleep 2
if ! kill -0 $pid 2>/dev/null; then
  wait $pid
  echo "the game exited early with $?" >&2
  exit 1
fi
kill -TERM $pid
wait $pid
rc=$?
[ $rc -eq 0 ] || echo "the game exited with $rc after being closed" >&2
exit $rc
