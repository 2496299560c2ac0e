#!/usr/bin/env bash
# Installs what the game needs, builds the game and its sample assets (not the tests and benchmarks)
# and starts the windowed build in the player's own data folder, where it keeps VELTRANE.dat, so
# rebuilding or deleting build/ never touches the records.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh --game
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target game -j "$(nproc)"
data_home=${XDG_DATA_HOME:-}
[[ "$data_home" == /* ]] || data_home=$HOME/.local/share
mkdir -p "$data_home/veltrane"
cd "$data_home/veltrane"
exec "$root/build/game/brenlow" "$@"
