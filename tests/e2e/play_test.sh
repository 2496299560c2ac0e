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

# The game runs in an empty folder of its own, for a fresh save file, and finds its data beside
# its executable: a copy, with a Model folder of its own to watch the loads in, and the other
# folders copied too when a file is to be taken from them.
data=$(cd "$(dirname "$game")" && pwd)
mkdir "$work/bin" "$work/run"
ln "$game" "$work/bin/" 2>/dev/null || cp "$game" "$work/bin/"
cp -r "$data/Model" "$work/bin/"
if [ -n "$missing" ]; then
  cp -r "$data/Graph" "$data/Sound" "$work/bin/"
  rm "$work/bin/$missing" || exit 1
else
  ln -s "$data/Graph" "$data/Sound" "$work/bin/"
fi
"$open_watch" "$work/bin/Model" >"$work/opens.log" &
watch=$!
wait_until 60 grep -q '^ready$' "$work/opens.log" || { echo "FAIL: the load watch did not start"; exit 1; }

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
