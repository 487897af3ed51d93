#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: in the Release build users
# get, with warnings as errors; again under AddressSanitizer and UndefinedBehaviorSanitizer
# (at -O2, warnings as errors too); and a short fuzz run of the fuzz targets, built
# alone with clang. JOBS in the environment caps the cores it uses (builds, tests and
# fuzz targets at a time; default: every core).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export JOBS=${JOBS:-$(nproc)}
PASSED=0
FAILED=0
SKIPPED=0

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
  # ctest counts a skipped test as passed; it lists it as "NN - NAME (Skipped)".
  local skipped
  skipped=$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log" || true)
  rm -f "$log"
  if [[ -n $summary ]]; then
    local failed total
    read -r failed _ _ _ _ total <<<"$summary"
    FAILED=$((FAILED + failed))
    SKIPPED=$((SKIPPED + skipped))
    PASSED=$((PASSED + total - failed - skipped))
  fi
  return "$status"
}
bash "$ROOT/scripts/setup.sh" test
bash "$ROOT/scripts/check_sdl_confined.sh"
bash "$ROOT/scripts/check_layers.sh"

echo "=== Release build with warnings as errors, and test"
bash "$ROOT/scripts/build.sh" "$ROOT/build/release-werror" -DCMAKE_BUILD_TYPE=Release -DPIXMORA_WERROR=ON
run_ctest "$ROOT/build/release-werror"

echo "=== build with the sanitizers, and test"
bash "$ROOT/scripts/build.sh" "$ROOT/build/sanitize" -DPIXMORA_SANITIZE=ON -DPIXMORA_WERROR=ON
run_ctest "$ROOT/build/sanitize"

if [[ -d $ROOT/tests/fuzz ]]; then
  echo "=== fuzz build with clang, and a short fuzz run"
  CC=clang CXX=clang++ BUILD_TARGETS=pixmora_fuzz_targets \
    bash "$ROOT/scripts/build.sh" "$ROOT/build/fuzz" -DPIXMORA_FUZZ=ON -DPIXMORA_TESTS=OFF
  if [[ -f $ROOT/tests/fuzz/run_short.sh ]]; then
    bash "$ROOT/tests/fuzz/run_short.sh" "$ROOT/build/fuzz"
  else
    run_ctest "$ROOT/build/fuzz" -L fuzz
  fi
fi
echo "=== all tests passed (both builds)"
echo "ctest: $PASSED passed, $FAILED failed, $SKIPPED skipped"
