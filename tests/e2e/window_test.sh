#!/usr/bin/env bash
# Starts the windowed game on a virtual display, waits for its window (title "VELTRANE", 640x480),
# asks it to quit with SIGTERM and expects a clean exit with status 0.
set -u
game="$1"
source "$(dirname "$0")/game_control.sh"
start_display 800x600x24
trap 'kill $xvfb 2>/dev/null' EXIT

"$game" &
pid=$!
wait_for_window $pid || exit 1
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
if ! grep -q "Geometry: 640x480" <<<"$geometry"; then
  echo "FAIL: the window is not 640x480"
  kill -9 $pid 2>/dev/null
  exit 1
fi

quit_game $pid
