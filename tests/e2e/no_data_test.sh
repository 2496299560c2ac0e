#!/usr/bin/env bash
# Starts a copy of the game from folders that lack the data it cannot play without: none at all, or
# the sample data without a course model. Each time it must end at once with status 1 and one line
# on stderr that names what is missing and how to get it back, without opening a window or touching
# its save.
# With no display to open a window on, a try to open one would add a line of its own.
set -u
game="$1"
data=$(cd "$(dirname "$game")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cp "$game" "$work/bin/"
failures=0

# run_case NAME PATTERN [FILE...]: the sample data without the files named (as Model/x.mqo), or
# no data at all when no file is named and NAME says so; PATTERN must match the one line.
run_case() {
  local name=$1 pattern=$2 run status
  shift 2
  echo "-- $name"
  run=$(mktemp -d -p "$work")
  if [ "$name" != "no data" ]; then
    for folder in Model Graph Sound; do
      mkdir "$run/$folder"
      ln -s "$data/$folder"/* "$run/$folder/"
    done
    for file in "$@"; do rm "$run/$file" || exit 1; done
  fi
  (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \
    timeout 120 "$work/bin/$(basename "$game")" 2>stderr.log)
  status=$?
  cat "$run/stderr.log"
  if [ "$status" -ne 1 ]; then
    echo "FAIL: exit status $status"
    failures=$((failures + 1))
  elif [ "$(wc -l <"$run/stderr.log")" -ne 1 ] || ! grep -q -- "$pattern" "$run/stderr.log"; then
    echo "FAIL: expected one line matching: $pattern"
    failures=$((failures + 1))
  elif [ -e "$run/VELTRANE.dat" ]; then
    echo "FAIL: the game touched its save"
    failures=$((failures + 1))
  fi
}

run_case "no data" 'Model, Graph, Sound.*reinstall the game.*scripts/play\.sh'
run_case "the course model missing" 'Model/beginner\.mqo not found.*no race can be run.*reinstall the game' \
  Model/beginner.mqo
run_case "a course model and two other files missing" \
  'Model/expertRev\.mqo not found .*(and 2 more files), and no race can be run' \
  Graph/meter1.png Model/expertRev.mqo "Sound/17 Next Road.ogg"
[ "$failures" -eq 0 ]
