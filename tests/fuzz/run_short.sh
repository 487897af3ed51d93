#!/usr/bin/env bash
# CI's fuzz run: every target registered in tests/fuzz/CMakeLists.txt for 20 s
# (FUZZ_SECONDS), all side by side, so the run takes about 20 s however many targets
# there are; with JOBS set, at most JOBS at a time. Fails when any target finds a
# crash: run_short.sh BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fuzz_lib.sh"
BUILD_DIR=$1
SECONDS_EACH=${FUZZ_SECONDS:-20}
export FUZZ_WALL_SECONDS=$((SECONDS_EACH + 120))
fuzz_read_targets "$BUILD_DIR"

echo "=== fuzzing ${#TARGETS[@]} targets for ${SECONDS_EACH} s each, side by side"
AT_ONCE=${JOBS:-${#TARGETS[@]}}
running=0
for i in "${!TARGETS[@]}"; do
  fuzz_run_target "$BUILD_DIR" "$i" -max_total_time="$SECONDS_EACH" &
  running=$((running + 1))
  if (( running >= AT_ONCE )); then
    wait -n || true  # each run's status is in its status file
    running=$((running - 1))
  fi
done
wait
fuzz_report "$BUILD_DIR"
