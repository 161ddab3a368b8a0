#!/usr/bin/env bash
# Runs a command on a virtual display of its own (one the X server found free, so parallel runs
# never share one, and no other window takes the focus from it) and exits with its status.
set -u
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  grep -q '^[0-9]' "$work/display" && break
  sleep 0.1
done
if ! grep -q '^[0-9]' "$work/display"; then
  echo "the virtual display did not start" >&2
  exit 1
fi
unset SDL_VIDEODRIVER
DISPLAY=":$(head -1 "$work/display")" "$@"
