#!/usr/bin/env bash
# Starts a copy of the game from folders that lack some of its data: none at all, or the sample
# data with files taken out. Each time it must end at once with status 1 and one line on stderr
# that names what is missing and how to make it, without opening a window or touching its save.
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

run_case "no data" 'Model, Graph, Sound.*build'
run_case "the course model missing" 'Model\\beginner\.mqo not found.*build' Model/beginner.mqo
run_case "three files missing" 'Model\\beginner\.mqo (and 2 more files) not found.*build' \
  Model/beginner.mqo Graph/meter1.png "Sound/17 Next Road.ogg"
[ "$failures" -eq 0 ]
