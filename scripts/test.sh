#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: warnings as errors, again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzz run with
# clang when the fuzz targets exist.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=$(nproc)
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/check_sdl_confined.sh"

echo "=== build with warnings as errors, and test"
bash "$ROOT/scripts/build.sh" "$ROOT/build/werror" -DPIXMORA_WERROR=ON
ctest --test-dir "$ROOT/build/werror" --output-on-failure -j "$JOBS"

echo "=== build with the sanitizers, and test"
bash "$ROOT/scripts/build.sh" "$ROOT/build/sanitize" -DPIXMORA_SANITIZE=ON -DPIXMORA_WERROR=ON
ctest --test-dir "$ROOT/build/sanitize" --output-on-failure -j "$JOBS"

if [[ -d $ROOT/tests/fuzz ]]; then
  echo "=== fuzz build with clang, and a short fuzz run"
  CC=clang CXX=clang++ bash "$ROOT/scripts/build.sh" "$ROOT/build/fuzz" -DPIXMORA_FUZZ=ON
  if [[ -f $ROOT/tests/fuzz/run_short.sh ]]; then
    bash "$ROOT/tests/fuzz/run_short.sh" "$ROOT/build/fuzz"
  else
    ctest --test-dir "$ROOT/build/fuzz" --output-on-failure -j "$JOBS" -L fuzz
  fi
fi
echo "=== all tests passed"
