#!/usr/bin/env bash
# Installs what is missing, builds Torvel and starts it. Arguments go to torvel
# (e.g. --auto --console).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh -DTORVEL_BUILD_TESTS=OFF -DTORVEL_BUILD_BENCH=OFF
exec "${TORVEL_BUILD_DIR:-build}/bin/torvel" "$@"
