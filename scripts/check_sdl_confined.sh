#!/usr/bin/env bash
# SDL stays inside its back-end: no source file outside src/platform/sdl/ includes SDL
# or calls it (the editor sees only the platform's own headers; the pixmora program
# loads the back-end as a module, by name), and none includes the back-end's private
# headers; outside it only sdl_window.h (the module's start) is included. Xlib stays
# in the two back-ends that talk to X servers, src/platform/x11/ and, where SDL runs on
# X11, src/platform/sdl/ (the benchmark's X clients and the window tests' helpers are no
# part of the program).
# check_sdl_confined.sh [ROOT]   (ROOT defaults to the repository)
set -euo pipefail

ROOT=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$ROOT"
sources=(--include='*.cpp' --include='*.h' --include='*.hpp' --include='*.c')
dirs=()
for dir in src apps tests tools bench; do [[ -d $dir ]] && dirs+=("$dir"); done
status=0
offenders=$(grep -rlE '#[[:space:]]*include[[:space:]]*[<"]SDL|\bSDL_[A-Za-z]' "${sources[@]}" "${dirs[@]}" 2>/dev/null |
            grep -v '^src/platform/sdl/' || true)
if [[ -n $offenders ]]; then
  echo "SDL is named outside src/platform/sdl/ in:" >&2
  echo "$offenders" >&2
  status=1
fi
private=$(grep -rnE '#[[:space:]]*include[[:space:]]*"platform/sdl/' "${sources[@]}" "${dirs[@]}" 2>/dev/null |
          grep -v '^src/platform/sdl/' |
          grep -vE '"platform/sdl/sdl_window\.h"' || true)
if [[ -n $private ]]; then
  echo "a private header of the window back-end is included outside src/platform/sdl/:" >&2
  echo "$private" >&2
  status=1
fi
program_dirs=()
for dir in src apps tests tools; do [[ -d $dir ]] && program_dirs+=("$dir"); done
xlib=$(grep -rlE '#[[:space:]]*include[[:space:]]*<X11/' "${sources[@]}" "${program_dirs[@]}" 2>/dev/null |
       grep -vE '^(src/platform/(sdl|x11)|tests/window)/' || true)
if [[ -n $xlib ]]; then
  echo "Xlib is included outside src/platform/x11/ and src/platform/sdl/ in:" >&2
  echo "$xlib" >&2
  status=1
fi
if (( status == 0 )); then echo "SDL is confined to src/platform/sdl/, Xlib to src/platform/x11/ and src/platform/sdl/"; fi
exit "$status"
