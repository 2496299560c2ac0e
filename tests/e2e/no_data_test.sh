#!/usr/bin/env bash
# Starts a copy of the game that has no game data beside it, from a folder that has none either:
# it must end at once with a non-zero status and one line on stderr that names the missing
# folders and the build, without opening a window.
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/run"
cp "$game" "$work/bin/"
cd "$work/run"
timeout 20 "$work/bin/$(basename "$game")" 2>stderr.log
status=$?
cat stderr.log
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
  echo "FAIL: exit status $status"
  exit 1
fi
if [ "$(wc -l <stderr.log)" -ne 1 ] || ! grep -q 'Model, Graph, Sound.*build' stderr.log; then
  echo "FAIL: expected one line naming the missing folders and the build"
  exit 1
fi
if [ -e VELTRANE.dat ]; then
  echo "FAIL: the game touched its save"
  exit 1
fi
