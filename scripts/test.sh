#!/usr/bin/env bash
# Installs what is missing, builds Torvel with its tests and runs every test (the GUI tests
# under Xvfb servers of their own). Arguments go to ctest (e.g. -R Startup, -L gui). Exits
# non-zero when the build or any test fails. $TORVEL_JOBS limits the parallel compile jobs and
# tests (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

# Tests of German number and date forms need the locale generated (the data is on the machine).
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

./scripts/build.sh -DTORVEL_BUILD_TESTS=ON -DTORVEL_BUILD_BENCH=ON
cd "${TORVEL_BUILD_DIR:-build}"
ctest --output-on-failure --parallel "${TORVEL_JOBS:-$(nproc)}" "$@"
