#!/usr/bin/env bash
# Installs what is missing, builds the desktop program and starts it.
# Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target kx-trux kx-trux-cli
exec build/src/app/kx-trux "$@"
