#!/usr/bin/env bash
# The shipped builds read no environment variable of their own: no VELTRANE_ name is written in
# them, and they import no getenv (SDL, the sound library and the drivers read theirs inside their
# own shared libraries). The frame bench's build of the game, which keeps the present log, must
# show the name, so the search is known to find one where it is.
#   no_own_variables_test.sh BENCH_BUILD SHIPPED_BUILD...
set -u
bench="$1"
shift
status=0
for game in "$@"; do
  names=$(grep -a -o 'VELTRANE_[A-Z_]*' "$game" | sort -u | tr '\n' ' ')
  if [ -n "$names" ]; then
    echo "FAIL: $game names $names"
    status=1
  fi
  if nm -D --undefined-only "$game" | grep -Eq '\b(secure_)?getenv\b'; then
    echo "FAIL: $game reads the environment"
    status=1
  fi
done
if ! grep -a -q 'VELTRANE_PRESENT_LOG' "$bench"; then
  echo "FAIL: the search finds no VELTRANE_PRESENT_LOG even in $bench"
  status=1
fi
exit $status
