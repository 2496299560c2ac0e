#!/usr/bin/env bash
# Plays the windowed game on a virtual display: X pressed until every menu screen has taken its
# confirmation and the race set-up loads the beginner course (a VS BATTLE race, all defaults), some
# driving, then a quit request. Passes when the game is still running in the race, ends with
# status 0, and reported no problem of its own on stderr (every asset loaded, the save written) and
# no sanitizer finding. Messages of the system's libraries do not count.
set -u
game="$1"
open_watch="$2"
source "$(dirname "$0")/game_control.sh"
start_display 640x480x24
work=$(mktemp -d)
watch=""
trap 'kill $xvfb $watch 2>/dev/null; rm -rf "$work"' EXIT

# The race set-up is seen by the course model it loads.
copy_game_watching "$game" "$open_watch" Model

cd "$work/run"
"$work/bin/$(basename "$game")" 2>stderr.log &
pid=$!
wait_for_window $pid || { cat stderr.log; exit 1; }

# Each screen takes a confirmation only once it has settled, and a press the game has no frame
# for in time is not seen; so X goes down and up again until the race set-up loads the course.
press() {
  xdotool keydown "$1"
  sleep 0.2
  xdotool keyup "$1"
  sleep "$2"
}
presses=0
race_or_gone() {
  grep -q '^beginner\.mqo$' "$work/opens.log" || gone "$1" || { press x 0.2; presses=$((presses + 1)); false; }
}
if ! wait_until 300 race_or_gone $pid || gone $pid; then
  echo "FAIL: the game did not reach the race ($presses presses of X)"
  cat stderr.log
  kill -9 $pid 2>/dev/null
  exit 1
fi
echo "the race set-up loaded the course after $presses presses of X, ${SECONDS} s into the test"

# The fly-around and the countdown, then a few seconds at full throttle with some steering.
sleep 8
xdotool keydown x
sleep 2
press Left 0.5
press Right 0.5
xdotool keyup x

if gone $pid; then
  echo "FAIL: the game ended during the race"
  cat stderr.log
  exit 1
fi
quit_game $pid || exit 1
if grep -E '^(veltrane|VELTRANE)|Sanitizer|runtime error' stderr.log; then
  echo "FAIL: the game reported problems"
  exit 1
fi
