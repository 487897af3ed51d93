#!/usr/bin/env bash
# Fuzzes the single-frame load: run_long.sh BUILD_DIR [SECONDS] (default an hour).
# The corpus is kept in BUILD_DIR/fuzz-corpus, so later runs go on from it; a crash
# leaves its input in BUILD_DIR/fuzz-artifacts.
set -euo pipefail
BUILD_DIR=$1
SECONDS_TO_RUN=${2:-3600}
FUZZER=$BUILD_DIR/tests/fuzz/fuzz_single_frame_load
[[ -x $FUZZER ]] || { echo "no fuzzer at $FUZZER (build with CXX=clang++ -DPIXMORA_FUZZ=ON)" >&2; exit 1; }

CORPUS=$BUILD_DIR/fuzz-corpus
SEEDS=$BUILD_DIR/fuzz-seeds
ARTIFACTS=$BUILD_DIR/fuzz-artifacts/
mkdir -p "$CORPUS" "$SEEDS" "$ARTIFACTS"
# Seeds: a 1x1 frame of colour 9, a 16x2 frame, and a header that announces too much.
printf '\xfd\x00\x00\x00\x00\x08\x00\x01\x00\x01\x00\x80\x00\x00\x80' > "$SEEDS/one_pixel"
printf '\xfd\x00\x00\x00\x00\x14\x00\x10\x00\x02\x00\xff\x0f\x00\xf0\xaa\x55\x00\x00\x81\x18\x00\x00\x3c\xc3\x00\x00' > "$SEEDS/sixteen_by_two"
printf '\xfd\x00\x00\x00\x00\x04\x03\x30\x00\x20\x00' > "$SEEDS/announces_more"

echo "=== fuzzing the single-frame load for ${SECONDS_TO_RUN} s"
"$FUZZER" -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 -max_len=2048 \
  -artifact_prefix="$ARTIFACTS" -print_final_stats=1 "$CORPUS" "$SEEDS"
