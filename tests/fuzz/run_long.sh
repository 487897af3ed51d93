#!/usr/bin/env bash
# The long fuzz run: every target registered in tests/fuzz/CMakeLists.txt to 10 million
# inputs (FUZZ_RUNS), a smoke target to 20,000 (FUZZ_SMOKE_RUNS), FUZZ_JOBS (or JOBS)
# targets at a time (default half the cores); prints inputs, exec/s (by the clock and
# per second of processor time, which a busy machine does not lower) and coverage per
# target, and fails when any target finds a crash: run_long.sh BUILD_DIR [TARGET...]
# The corpus is kept in BUILD_DIR/fuzz/corpus, so later runs go on from it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fuzz_lib.sh"
BUILD_DIR=$1
shift
RUNS=${FUZZ_RUNS:-10000000}
SMOKE_RUNS=${FUZZ_SMOKE_RUNS:-20000}
fuzz_read_targets "$BUILD_DIR"

# Only the targets named, when some are.
if (( $# > 0 )); then
  wanted=" $* "
  for i in "${!TARGETS[@]}"; do
    [[ $wanted == *" ${TARGETS[$i]} "* ]] || unset "TARGETS[$i]"
  done
  (( ${#TARGETS[@]} > 0 )) || { echo "none of the targets $* is registered" >&2; exit 1; }
fi
JOBS=${FUZZ_JOBS:-${JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}}

echo "=== fuzzing ${#TARGETS[@]} targets to $RUNS inputs each (smoke targets $SMOKE_RUNS), $JOBS at a time"
running=0
for i in "${!TARGETS[@]}"; do
  runs=$RUNS
  [[ ${KINDS[$i]} == smoke ]] && runs=$SMOKE_RUNS
  fuzz_run_target "$BUILD_DIR" "$i" -runs="$runs" &
  running=$((running + 1))
  if (( running >= JOBS )); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
fuzz_report "$BUILD_DIR"
