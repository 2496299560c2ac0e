#!/usr/bin/env bash
# Builds the Metasequoia reader's fuzz target with clang's libFuzzer and runs it for N seconds
# (default 60), starting from the seed corpus. Exits non-zero when it finds a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out/corpus"
clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. \
  tests/fuzz/mqo_fuzz.cpp kit/core/mqo_loader.cpp kit/core/model_collision.cpp \
  kit/core/model_normals.cpp kit/core/math.cpp \
  -o "$out/mqo_fuzz"
if ! "$out/mqo_fuzz" -max_total_time="$seconds" -max_len=8192 -dict=tests/fuzz/mqo.dict \
  -artifact_prefix="$out/" "$out/corpus" tests/fuzz/corpus > "$out/fuzz.log" 2>&1; then
  tail -n 60 "$out/fuzz.log"
  exit 1
fi
tail -n 1 "$out/fuzz.log"
