#!/usr/bin/env bash
# Starts the full-screen build on a 1280x1024 virtual display with no window manager: its window
# must cover the screen and show the title picture whole, scaled to 1280x960 between black bars of
# 32 rows, as the windowed build shows it at 640x480. Xvfb keeps each screen in a file (-fbdir,
# XWD format), from which the pixels are read.
set -u
fullscreen="$1"
windowed="$2"
source "$(dirname "$0")/game_control.sh"
work=$(mktemp -d)
xvfb=""
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

# The n-th 32-bit field of an XWD header, stored most significant byte first.
xwd_field() { od -A n -t u4 --endian=big -j $(($2 * 4)) -N 4 "$1" | tr -d ' '; }

# Where the pixels start and how long a row is; 32-bit pixels stored blue, green, red, pad.
open_screen() {
  screen="$1"
  if [ "$(xwd_field "$screen" 11)" != 32 ] || [ "$(xwd_field "$screen" 7)" != 0 ]; then
    echo "FAIL: the screen file is not in 32-bit pixels, least significant byte first"
    exit 1
  fi
  pixels=$(($(xwd_field "$screen" 0) + $(xwd_field "$screen" 19) * 12))
  row=$(xwd_field "$screen" 12)
}

# The lit pixels in rows first..last of the open screen.
lit_in_rows() {
  od -A n -v -t u1 -w4 -j $((pixels + $1 * row)) -N $((($2 - $1 + 1) * row)) "$screen" |
    awk '$1 + $2 + $3 > 0 { n++ } END { print n + 0 }'
}

# Samples of the 640x480 picture on a 40-pixel grid, read from the open screen with the picture's
# top left at left, top and each picture pixel scale x scale screen pixels; "r g b" a line.
samples() {
  local y
  for ((y = 20; y < 480; y += 40)); do
    od -A n -v -t u1 -w4 -j $((pixels + ($2 + y * $3) * row + $1 * 4)) -N $((640 * $3 * 4)) "$screen" |
      awk -v step=$((40 * $3)) -v first=$((20 * $3)) '(NR - 1) % step == first { print $3, $2, $1 }'
  done
}

# Starts a build on a display of the given size and waits until the title stands still on it.
start_game() {
  mkdir -p "$work/$2"
  start_display "$3" -fbdir "$work/$2"
  "$1" &
  pid=$!
  open_screen "$work/$2/Xvfb_screen0"
  local last="" now deadline=$((SECONDS + 180))
  while ((SECONDS < deadline)) && ! gone $pid; do
    sleep 0.2
    now=$(samples 0 0 1)
    if [ -n "$last" ] && [ "$now" = "$last" ] && grep -qv '^0 0 0$' <<<"$now"; then
      return 0
    fi
    last=$now
  done
  echo "FAIL: $2: no still picture on the screen"
  kill -9 $pid 2>/dev/null
  exit 1
}

stop_game() {
  quit_game $pid || exit 1
  kill $xvfb
  wait $xvfb 2>/dev/null
  xvfb=""
}

start_game "$windowed" windowed 640x480x24
expected=$(samples 0 0 1)
stop_game

start_game "$fullscreen" fullscreen 1280x1024x24
geometry=$(xdotool getwindowgeometry "$(xdotool search --name '^VELTRANE$' | head -n 1)")
echo "$geometry"
status=0
if ! grep -q "Position: 0,0" <<<"$geometry" || ! grep -q "Geometry: 1280x1024" <<<"$geometry"; then
  echo "FAIL: the window does not cover the 1280x1024 screen"
  status=1
fi
bars=$(($(lit_in_rows 0 31) + $(lit_in_rows 992 1023)))
if [ "$bars" -ne 0 ]; then
  echo "FAIL: $bars lit pixels in the bars above and below the picture"
  status=1
fi
# The scaled picture blends neighbouring pixels, so each sample may differ a little from the
# windowed one, and a few at sharp edges more.
matches=$(paste -d ' ' <(echo "$expected") <(samples 0 32 2) | awk '
  function d(a, b) { return a > b ? a - b : b - a }
  d($1, $4) <= 48 && d($2, $5) <= 48 && d($3, $6) <= 48 { n++ }
  END { print n + 0 }')
echo "$matches of 192 samples match the windowed picture"
if [ "$matches" -lt 180 ]; then
  echo "FAIL: the picture is not the windowed one scaled to 1280x960"
  status=1
fi
stop_game
exit $status
