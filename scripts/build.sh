#!/usr/bin/env bash
# Configures and builds Torvel in ./build with every core. Extra arguments go to CMake's
# configure step (e.g. -DTORVEL_ASAN=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TORVEL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
