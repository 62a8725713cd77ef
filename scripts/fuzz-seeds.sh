#!/usr/bin/env bash
# Writes the committed seeds of every fuzz target (fuzz/corpus/<target>/) anew with the
# program's own writers, through the replay binaries of the normal build in ./build.
#   scripts/fuzz-seeds.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TORVEL_BUILD_DIR:-build}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^torvel_fuzz_target(\([a-z0-9_]*\) .*/\1/p' fuzz/CMakeLists.txt)
fi
cmake --build "$build_dir" --parallel 3 --target "${targets[@]/#/fuzz_}" >/dev/null
for t in "${targets[@]}"; do
  rm -rf "fuzz/corpus/$t"
  "$build_dir/fuzz/bin/fuzz_$t" --write-seeds "fuzz/corpus/$t"
done
