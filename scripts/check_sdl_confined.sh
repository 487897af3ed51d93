#!/usr/bin/env bash
# SDL stays inside the window back-end: no source file outside src/platform/sdl/
# includes or names SDL (the editor sees only the platform's own headers).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
offenders=$(grep -rlE '\bSDL' --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.c' \
              src apps tests tools 2>/dev/null | grep -v '^src/platform/sdl/' || true)
if [[ -n $offenders ]]; then
  echo "SDL is named outside src/platform/sdl/ in:" >&2
  echo "$offenders" >&2
  exit 1
fi
echo "SDL is confined to src/platform/sdl/"
