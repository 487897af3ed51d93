#!/usr/bin/env bash
# SDL stays inside the window back-end: no source file outside src/platform/sdl/
# includes or names SDL (the editor sees only the platform's own headers), and none
# includes the back-end's private headers; outside it only sdl_window.h (the window's
# start, for the pixmora program) and geometry.h (SDL-free, for its unit tests) are
# included. Xlib, which the back-end talks to on X11, stays there too (the benchmark's
# X client is no part of the program).
# check_sdl_confined.sh [ROOT]   (ROOT defaults to the repository)
set -euo pipefail

ROOT=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$ROOT"
sources=(--include='*.cpp' --include='*.h' --include='*.hpp' --include='*.c')
dirs=()
for dir in src apps tests tools bench; do [[ -d $dir ]] && dirs+=("$dir"); done
status=0
offenders=$(grep -rlE '\bSDL' "${sources[@]}" "${dirs[@]}" 2>/dev/null | grep -v '^src/platform/sdl/' || true)
if [[ -n $offenders ]]; then
  echo "SDL is named outside src/platform/sdl/ in:" >&2
  echo "$offenders" >&2
  status=1
fi
private=$(grep -rnE '#[[:space:]]*include[[:space:]]*"platform/sdl/' "${sources[@]}" "${dirs[@]}" 2>/dev/null |
          grep -v '^src/platform/sdl/' |
          grep -vE '"platform/sdl/(sdl_window|geometry)\.h"' || true)
if [[ -n $private ]]; then
  echo "a private header of the window back-end is included outside src/platform/sdl/:" >&2
  echo "$private" >&2
  status=1
fi
program_dirs=()
for dir in src apps tests tools; do [[ -d $dir ]] && program_dirs+=("$dir"); done
xlib=$(grep -rlE '#[[:space:]]*include[[:space:]]*<X11/' "${sources[@]}" "${program_dirs[@]}" 2>/dev/null |
       grep -v '^src/platform/sdl/' || true)
if [[ -n $xlib ]]; then
  echo "Xlib is included outside src/platform/sdl/ in:" >&2
  echo "$xlib" >&2
  status=1
fi
if (( status == 0 )); then echo "SDL and Xlib are confined to src/platform/sdl/"; fi
exit "$status"
