#!/usr/bin/env bash
# Configures and builds Pixmora: build.sh [BUILD_DIR [CMAKE_OPTION...]]
# BUILD_DIR defaults to build/release (a Release build); options go to cmake. With
# BUILD_TARGETS set (names separated by blanks) only those targets are built; JOBS caps
# the compiler jobs (default: every core).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${1:-$ROOT/build/release}
shift || true
if (( $# == 0 )); then set -- -DCMAKE_BUILD_TYPE=Release; fi

cmake -S "$ROOT" -B "$BUILD_DIR" "$@"
targets=()
for target in ${BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" "${targets[@]}"
