#!/usr/bin/env bash
# Makes docs/ball.gif, the animation the README shows, from the set docs/BALL.PIC (with
# docs/BALL.SET): the four frames of the bouncing ball that docs/ball-sheet.py draws,
# made a set by pixmora-convert set.
#   docs/ball-gif.sh [BUILD_DIR [OUT.gif]]   (default build/release, docs/ball.gif)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CONVERT=$(realpath -m "${1:-$ROOT/build/release}")/pixmora-convert
OUT=$(realpath -m "${2:-$ROOT/docs/ball.gif}")
[[ -x $CONVERT ]] || { echo "ball-gif: no $CONVERT (build first)" >&2; exit 1; }
"$CONVERT" gif "$ROOT/docs/BALL.PIC" -o "$OUT" --scale 4 --monitor --rate 88
