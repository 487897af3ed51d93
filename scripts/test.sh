#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: warnings as errors, again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzz run with
# clang when the fuzz targets exist.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=$(nproc)
PASSED=0
FAILED=0

# Runs one build's tests and adds up its counts for the summary at the end.
run_ctest() {  # build dir, more ctest options
  local dir=$1
  shift
  local log
  log=$(mktemp)
  local status=0
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS" "$@" 2>&1 | tee "$log" || status=$?
  local summary
  summary=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
  rm -f "$log"
  if [[ -n $summary ]]; then
    local failed total
    read -r failed _ _ _ _ total <<<"$summary"
    FAILED=$((FAILED + failed))
    PASSED=$((PASSED + total - failed))
  fi
  return "$status"
}
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/check_sdl_confined.sh"
bash "$ROOT/scripts/check_layers.sh"

echo "=== build with warnings as errors, and test"
bash "$ROOT/scripts/build.sh" "$ROOT/build/werror" -DPIXMORA_WERROR=ON
run_ctest "$ROOT/build/werror"

echo "=== build with the sanitizers, and test"
bash "$ROOT/scripts/build.sh" "$ROOT/build/sanitize" -DPIXMORA_SANITIZE=ON -DPIXMORA_WERROR=ON
run_ctest "$ROOT/build/sanitize"

if [[ -d $ROOT/tests/fuzz ]]; then
  echo "=== fuzz build with clang, and a short fuzz run"
  CC=clang CXX=clang++ bash "$ROOT/scripts/build.sh" "$ROOT/build/fuzz" -DPIXMORA_FUZZ=ON
  if [[ -f $ROOT/tests/fuzz/run_short.sh ]]; then
    bash "$ROOT/tests/fuzz/run_short.sh" "$ROOT/build/fuzz"
  else
    run_ctest "$ROOT/build/fuzz" -L fuzz
  fi
fi
echo "=== all tests passed (both builds)"
echo "ctest: $PASSED passed, $FAILED failed"
