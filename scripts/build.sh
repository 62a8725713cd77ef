#!/usr/bin/env bash
# Configures and builds Torvel in ./build (or $TORVEL_BUILD_DIR) with every core, or with
# $TORVEL_JOBS parallel jobs on a shared machine. Extra arguments go to CMake's configure step
# (e.g. -DTORVEL_ASAN=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TORVEL_BUILD_DIR:-build}
jobs=${TORVEL_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "TORVEL_JOBS must be a positive number of jobs, not '$jobs'" >&2
  exit 2
fi
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" --parallel "$jobs"
