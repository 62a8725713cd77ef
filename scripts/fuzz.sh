#!/usr/bin/env bash
# Runs every fuzz target for the given seconds: builds the instrumented tree with clang and
# libFuzzer (AddressSanitizer, UBSan) in its own folder (build-fuzz, or $TORVEL_FUZZ_BUILD_DIR),
# then runs the targets in parallel, at most $FUZZ_JOBS (3) at a time, each starting from its
# committed seeds and crash inputs. Prints executions and findings per target; every finding is
# copied to fuzz/crashes/<target>/ so that the replay of the normal build keeps it for good.
#   scripts/fuzz.sh <seconds> [target...]
# Exits 1 when a target had a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
secs=${1:?usage: scripts/fuzz.sh <seconds> [target...]}
shift
build_dir=${TORVEL_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${FUZZ_JOBS:-3}

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1 -fno-omit-frame-pointer -Wno-unknown-warning-option"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DTORVEL_FUZZ=ON \
    -DTORVEL_BUILD_TESTS=OFF -DTORVEL_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
else
  cmake "$build_dir" >/dev/null
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < "$build_dir/fuzz/targets.txt"
fi
cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]/#/fuzz_}" >/dev/null

work="$build_dir/fuzz-work"
# A small quarantine: the wx string formatting of the settings readers allocates so much that
# the default 256 MB of freed memory kept poisoned turns into page faults that cost 4/5 of the
# time; a use after free is still caught within the last 16 MB freed.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export TZ=Europe/Berlin

run_target() {
  local t=$1 dir="$work/$1"
  rm -rf "$dir/artifacts"
  mkdir -p "$dir/corpus" "$dir/artifacts" "fuzz/corpus/$t" "fuzz/crashes/$t"
  "$build_dir/fuzz/bin/fuzz_$t" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$root/$dir/artifacts/" \
    "$dir/corpus" "fuzz/corpus/$t" "fuzz/crashes/$t" >"$dir/log" 2>&1 || true
}

echo "fuzzing ${#targets[@]} targets for $secs s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "start $t ($(date +%T))"
  run_target "$t" &
  running=$((running + 1))
done
wait

found=0
printf '%-16s %12s %10s %8s\n' target executions corpus findings
for t in "${targets[@]}"; do
  dir="$work/$t"
  # Fork mode reports "#<executions>: cov: ... corp: <n>/..." lines; the last one is the total.
  execs=$(grep -Eo '^#[0-9]+: cov' "$dir/log" | tail -1 | tr -dc '0-9')
  corp=$(grep -Eo 'corp: [0-9]+' "$dir/log" | tail -1 | tr -dc '0-9')
  n=0
  for f in "$dir"/artifacts/crash-* "$dir"/artifacts/leak-* "$dir"/artifacts/timeout-* "$dir"/artifacts/oom-*; do
    [ -f "$f" ] || continue
    cp -n "$f" "fuzz/crashes/$t/"
    n=$((n + 1))
  done
  [ "$n" -eq 0 ] || found=1
  printf '%-16s %12s %10s %8s\n' "$t" "${execs:-?}" "${corp:-?}" "$n"
done
[ "$found" -eq 0 ] || echo "findings copied to fuzz/crashes/<target>/ (logs in $work/<target>/log)"
exit "$found"
