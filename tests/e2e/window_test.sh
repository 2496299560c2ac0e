#!/usr/bin/env bash
# Starts the windowed game on a virtual display, checks its window (title "VELTRANE", 640x480),
# asks it to quit with SIGTERM and expects a clean exit with status 0 within a few seconds.
set -u
game="$1"
source "$(dirname "$0")/game_control.sh"
start_display 800x600x24
trap 'kill $xvfb 2>/dev/null' EXIT

"$game" &
pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^VELTRANE$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "FAIL: no window titled VELTRANE"
  kill -9 $pid 2>/dev/null
  exit 1
fi
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
if ! grep -q "Geometry: 640x480" <<<"$geometry"; then
  echo "FAIL: the window is not 640x480"
  kill -9 $pid 2>/dev/null
  exit 1
fi

quit_game $pid
