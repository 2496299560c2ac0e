#!/usr/bin/env bash
# Builds the Metasequoia reader's fuzz target with clang's libFuzzer and runs it for N seconds
# (default 60), starting from the seed corpus. Exits non-zero when it finds a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVELTRANE_FUZZ=ON >/dev/null
cmake --build "$out" --target mqo_fuzz >/dev/null
mkdir -p "$out/corpus"
if ! "$out/tests/kit/fuzz/mqo_fuzz" -max_total_time="$seconds" -max_len=8192 -dict=tests/kit/fuzz/mqo.dict \
  -artifact_prefix="$out/" "$out/corpus" tests/kit/fuzz/corpus > "$out/fuzz.log" 2>&1; then
  tail -n 60 "$out/fuzz.log"
  exit 1
fi
tail -n 1 "$out/fuzz.log"
