#!/usr/bin/env bash
# Installs what is missing, builds Pixmora (Release) and starts the editor.
# The editor runs in the folder PIXMORA_DIR (default: out/ in the repository), where
# the names you type without a path are saved; it finds PMAUX.PM beside itself.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$ROOT/scripts/setup.sh" run
# Only the editor is built: the tests are for scripts/test.sh.
BUILD_TARGETS=pixmora bash "$ROOT/scripts/build.sh" "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DPIXMORA_TESTS=OFF

WORK=${PIXMORA_DIR:-$ROOT/out}
mkdir -p "$WORK"
cd "$WORK"
echo "run: starting pixmora in $WORK"
exec "$ROOT/build/release/pixmora"
