#!/usr/bin/env bash
# Builds Torvel with its benchmarks and runs every one of them, one after another, on an otherwise
# idle machine. Each program's whole output is kept in <build>/bench/<name>.txt; the lines with
# a ratio (a time against the baseline measured in the same run) are printed. Arguments name the
# benchmarks to run (e.g. bench_diagram); none runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh -DTORVEL_BUILD_TESTS=ON -DTORVEL_BUILD_BENCH=ON >/dev/null
dir="${TORVEL_BUILD_DIR:-build}/bench"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in "$dir"/bench_*; do
    [ -x "$exe" ] && [ -f "$exe" ] && names+=("$(basename "$exe")")
  done
fi
# The drawing benchmarks need a display; without one every program runs under an Xvfb server of
# its own.
run=()
[ -n "${DISPLAY:-}" ] || run=(tests/support/with-xvfb.sh)
status=0
for name in "${names[@]}"; do
  echo "== $name"
  if ! "${run[@]}" "$dir/$name" >"$dir/$name.txt" 2>&1; then
    echo "   failed; see $dir/$name.txt"
    status=1
  fi
  grep -E '\bratio' "$dir/$name.txt" | sed 's/^/   /' || echo "   (no ratio; its times are in $dir/$name.txt)"
done
exit $status
