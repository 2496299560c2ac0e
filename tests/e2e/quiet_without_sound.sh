#!/usr/bin/env bash
# Starts the windowed game with ALSA pointed at a device that does not exist: the game must say so
# in one line of its own, show none of the sound library's errors, and run and quit as usual.
set -u
game="$1"
source "$(dirname "$0")/game_control.sh"
start_display 800x600x24
trap 'kill $xvfb 2>/dev/null; rm -f quiet_stderr.log' EXIT

SDL_AUDIODRIVER=alsa AUDIODEV=veltrane_no_such_device "$game" 2>quiet_stderr.log &
pid=$!
wait_for_window $pid || { cat quiet_stderr.log; exit 1; }
quit_game $pid || exit 1
cat quiet_stderr.log
if grep -q 'ALSA lib' quiet_stderr.log; then
  echo "FAIL: the sound library's own errors reached stderr"
  exit 1
fi
if [ "$(grep -c '^veltrane:' quiet_stderr.log)" -ne 1 ] || ! grep -q '^veltrane: no sound device' quiet_stderr.log; then
  echo "FAIL: expected one line of the game's own saying there is no sound device"
  exit 1
fi
