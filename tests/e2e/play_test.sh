#!/usr/bin/env bash
# Plays the windowed game on a virtual display: X pressed until every menu screen has taken its
# confirmation and the race set-up loads the beginner course (a VS BATTLE race, all defaults), some
# driving, then a quit request. Passes when the game is still running in the race, ends with
# status 0, and reported no problem of its own on stderr (every asset loaded, the save written) and
# no sanitizer finding. Messages of the system's libraries do not count.
# With a third argument, a data file to take away (as Sound/x.ogg), the game must name that file
# in one line before its window opens and play on without it: besides that line, only the load's
# own line about the file may come from the game.
set -u
game="$1"
open_watch="$2"
missing="${3:-}"
source "$(dirname "$0")/game_control.sh"
start_display 640x480x24
work=$(mktemp -d)
watch=""
trap 'kill $xvfb $watch 2>/dev/null; rm -rf "$work"' EXIT

# The race set-up is seen by the course model it loads; a file to take away goes from a copy of
# its folder.
copy_game_watching "$game" "$open_watch" Model "$missing"

cd "$work/run"
"$work/bin/$(basename "$game")" 2>stderr.log &
pid=$!
wait_for_window $pid || { cat stderr.log; exit 1; }

# The missing file's name as the line shows it and as the game's load names it, for grep.
shown=$(sed 's/[.[*^$]/\\&/g' <<<"$missing")
loaded=${shown//\//\\\\}
if [ -n "$missing" ]; then
  cat stderr.log
  if [ "$(grep -c '^veltrane:' stderr.log)" -ne 1 ] ||
    ! grep -q "^veltrane: game data incomplete: $shown not found .*; the game plays on without it" stderr.log; then
    echo "FAIL: expected one line at start naming $missing"
    exit 1
  fi
fi

drive_into_race $pid "$work/opens.log" || { cat stderr.log; exit 1; }
race_a_little $pid || { cat stderr.log; exit 1; }
quit_game $pid || exit 1
if [ -n "$missing" ] && ! grep -q "^veltrane: cannot load [a-z]* \"$loaded\"" stderr.log; then
  cat stderr.log
  echo "FAIL: the game never asked for $missing"
  exit 1
fi
# The lines the missing file accounts for are no problem.
not_about_missing() {
  if [ -n "$missing" ]; then grep -v -e "^veltrane: game data incomplete: $shown " -e "^veltrane: cannot load [a-z]* \"$loaded\""; else cat; fi
}
if grep -E '^(veltrane|VELTRANE)|Sanitizer|runtime error' stderr.log | not_about_missing | grep .; then
  echo "FAIL: the game reported problems"
  exit 1
fi
