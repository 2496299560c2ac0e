#!/usr/bin/env bash
# Installs what is missing, builds the game and its sample assets and starts the windowed build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
cd build/game
exec ./brenlow "$@"
