#!/usr/bin/env bash
# Starts the windowed game where there is no display and no video driver asked for: it must say so
# in one line, end with status 1 at once rather than run unseen, and open no window (the title
# screen's pictures, loaded once it has one, stay unread).
set -u
game="$1"
open_watch="$2"
source "$(dirname "$0")/game_control.sh"
work=$(mktemp -d)
watch=""
trap 'kill $watch 2>/dev/null; rm -rf "$work"' EXIT

copy_game_watching "$game" "$open_watch" Graph

cd "$work/run"
start=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$work/bin/$(basename "$game")" 2>stderr.log
status=$?
echo "ended with status $status after $((($(date +%s%N) - start) / 1000000)) ms"
cat stderr.log
if [ "$status" -ne 1 ]; then
  echo "FAIL: exit status $status"
  exit 1
fi
if [ "$(wc -l <stderr.log)" -ne 1 ] || ! grep -q '^veltrane: no display found.*SDL_VIDEODRIVER=offscreen' stderr.log; then
  echo "FAIL: expected one line saying no display was found and what to set"
  exit 1
fi
if [ "$(grep -cv '^ready$' "$work/opens.log")" -ne 0 ]; then
  echo "FAIL: the game went on to load its pictures:"
  cat "$work/opens.log"
  exit 1
fi
