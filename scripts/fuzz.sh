#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for N seconds (default 60): models,
# pictures, sounds and the save file, each from its seed corpus (the sample assets and the tests'
# damaged files) and what earlier runs found. Every input must finish within 10 s and 128 MB at a
# time (a picture the kit takes is at most 4 MB decoded), the whole run within 1.5 GB, so a stall
# or a huge allocation counts as a crash. Exits non-zero when one is found; its input is left as
# build-fuzz/<target>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
# Absolute: the targets that read files work in a folder of their own.
out=$PWD/build-fuzz
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVELTRANE_FUZZ=ON >/dev/null
cmake --build "$out" --target mqo_fuzz image_fuzz ogg_fuzz save_fuzz fuzz_seeds sample_assets >/dev/null
"$out/tests/kit/fuzz/fuzz_seeds" "$out/game" "$out/seeds"

# target, where it is built, its longest input, extra options
runs=(
  "mqo tests/kit/fuzz 16384 -dict=$PWD/tests/kit/fuzz/mqo.dict"
  "image tests/kit/fuzz 16384 -dict=$PWD/tests/kit/fuzz/image.dict"
  "ogg tests/kit/fuzz 16384"
  "save tests/records/fuzz 1024"
)
extra_seeds=("$PWD/tests/kit/fuzz/corpus")
for run in "${runs[@]}"; do
  read -r name folder max_len options <<<"$run"
  mkdir -p "$out/corpus/$name"
  seeds=("$out/seeds/$name")
  if [ "$name" = mqo ]; then seeds+=("${extra_seeds[@]}"); fi
  # -close_fd_mask=2: the readers' one-line refusals would fill the log; the fuzzer's own report
  # and the sanitizers' still come through.
  if ! "$out/$folder/${name}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -malloc_limit_mb=128 -rss_limit_mb=1536 -close_fd_mask=2 ${options:-} \
    -artifact_prefix="$out/$name-" "$out/corpus/$name" "${seeds[@]}" > "$out/$name-fuzz.log" 2>&1; then
    tail -n 60 "$out/$name-fuzz.log"
    exit 1
  fi
  echo "$name: $(tail -n 1 "$out/$name-fuzz.log")"
done
