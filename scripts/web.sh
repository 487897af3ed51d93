#!/usr/bin/env bash
# Pixmora in the browser: installs what the web build needs (setup.sh web), builds the
# page into build/web/ (index.html, pixmora.js, pixmora.wasm, page.js, page.css) and
# serves that folder on http://127.0.0.1:8000/ for a local try.
#   web.sh          build, then serve (PORT sets another port)
#   web.sh build    only build
# The font tables, PMAUX.PM and the page's table of typable characters are made by
# programs that run at build time; they come from a desktop build, build/web-host
# (made here), or WEB_HOST_BUILD when given.
# WEB_OUT and WEB_BUILD name other output and build folders; JOBS caps the cores.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
MODE=${1:-serve}
case $MODE in
  serve | build) ;;
  *) echo "usage: web.sh [build]" >&2; exit 2 ;;
esac
JOBS=${JOBS:-$(nproc)}
OUT=${WEB_OUT:-$ROOT/build/web}
BUILD=${WEB_BUILD:-$ROOT/build/web-build}

bash "$ROOT/scripts/setup.sh" web

HOST=${WEB_HOST_BUILD:-}
if [[ -z $HOST ]]; then
  HOST=$ROOT/build/web-host
  cmake -S "$ROOT" -B "$HOST" -DCMAKE_BUILD_TYPE=Release -DPIXMORA_TESTS=OFF >/dev/null
  cmake --build "$HOST" -j "$JOBS" --target pixmora_fonts pixmora_assets pixmora_typable_table
fi

# Debian's emscripten finds its optimizer's parser (node-acorn) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
emcmake cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release \
  -DPIXMORA_HOST_BUILD="$HOST" -DPIXMORA_WEB_OUT="$OUT" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
echo "web: the page is in $OUT"

if [[ $MODE == serve ]]; then
  cd "$OUT"
  echo "web: serving it on http://127.0.0.1:${PORT:-8000}/ (Ctrl+C ends)"
  exec python3 -m http.server --bind 127.0.0.1 "${PORT:-8000}"
fi
