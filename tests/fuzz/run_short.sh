#!/usr/bin/env bash
# A short fuzz run (about 60 s) of the single-frame load: run_short.sh BUILD_DIR
set -euo pipefail
exec bash "$(dirname "${BASH_SOURCE[0]}")/run_long.sh" "$1" "${FUZZ_SECONDS:-60}"
