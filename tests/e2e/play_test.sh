#!/usr/bin/env bash
# Plays the windowed game on a virtual display: through every menu screen into a VS BATTLE race
# on the beginner course, some driving, then a quit request. Passes when the game is still running
# in the race, ends with status 0, and reported no problem of its own on stderr (every asset loaded,
# the save written) and no sanitizer finding. Messages of the system's libraries do not count.
set -u
game="$1"
source "$(dirname "$0")/game_control.sh"
start_display 640x480x24
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

# A fresh save file: the game runs in an empty folder of its own and finds the sample assets
# beside its executable.
cd "$work"
"$game" 2>stderr.log &
pid=$!
for _ in $(seq 100); do
  xdotool search --name '^VELTRANE$' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1

press() {
  xdotool keydown "$1"
  sleep 0.2
  xdotool keyup "$1"
  sleep "$2"
}
# Title, mode, course, music and level, handling type, car, colour, transmission.
for wait in 1.5 1.5 1.5 1.5 2.5 2.5 2.5 3; do press x "$wait"; done
# The fly-around and the countdown, then a few seconds at full throttle with some steering.
sleep 8
xdotool keydown x
sleep 2
press Left 0.5
press Right 0.5
xdotool keyup x

if ! kill -0 $pid 2>/dev/null; then
  echo "FAIL: the game ended during the race"
  cat stderr.log
  exit 1
fi
quit_game $pid || exit 1
if grep -E '^(veltrane|VELTRANE)|Sanitizer|runtime error' stderr.log; then
  echo "FAIL: the game reported problems"
  exit 1
fi
