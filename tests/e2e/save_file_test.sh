#!/usr/bin/env bash
# Starts the game on SDL's offscreen video driver where VELTRANE.dat is a FIFO. Passes when the
# game does not wait on it but says so in one line, runs with SIGXFSZ ignored (a file-size limit
# then fails the save's write instead of ending the game), and ends with status 0 on SIGTERM.
set -u
game="$1"
source "$(dirname "$0")/game_control.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for folder in Model Graph Sound; do ln -s "$PWD/$folder" "$work/$folder"; done
cd "$work"
mkfifo VELTRANE.dat

# The game starts with SIGXFSZ at its default action, whatever the test runner ignores.
SDL_VIDEODRIVER=offscreen env --default-signal=XFSZ "$game" 2>stderr.log &
pid=$!
said_or_gone() { grep -q 'VELTRANE\.dat' stderr.log || gone "$1"; }
wait_until 180 said_or_gone $pid
lines=$(grep -c 'VELTRANE\.dat' stderr.log)
if [ "$lines" -ne 1 ]; then
  echo "FAIL: $lines lines about the save file instead of one"
  cat stderr.log
  kill -9 $pid 2>/dev/null
  exit 1
fi
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status")
if (( ((16#$ignored) >> 24 & 1) == 0 )); then
  echo "FAIL: SIGXFSZ is not ignored (SigIgn $ignored)"
  kill -9 $pid 2>/dev/null
  exit 1
fi
[ -p VELTRANE.dat ] || { echo "FAIL: the FIFO was replaced"; kill -9 $pid; exit 1; }
quit_game $pid
