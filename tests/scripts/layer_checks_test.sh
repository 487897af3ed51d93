#!/usr/bin/env bash
# The layer checks fail where they must: each case is a small tree of include lines
# that breaks one rule, and a tree that keeps them all passes.
set -euo pipefail

SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

# A tree whose files hold the given "path: include" lines.
make_tree() {  # dir, "file include-path"...
  local dir=$1
  shift
  rm -rf "$dir"
  for entry in "$@"; do
    local file=${entry%% *} target=${entry#* }
    mkdir -p "$dir/$(dirname "$file")"
    echo "#include \"$target\"" >>"$dir/$file"
  done
}

expect() {  # pass|fail, name, check script, tree entries...
  local want=$1 name=$2 check=$3
  shift 3
  make_tree "$WORK/tree" "$@"
  local got=pass
  bash "$SCRIPTS/$check" "$WORK/tree" >"$WORK/out" 2>&1 || got=fail
  if [[ $got != "$want" ]]; then
    echo "FAIL: $name: expected $want, got $got"
    cat "$WORK/out"
    failures=$((failures + 1))
  fi
}

good=("src/core/state.cpp platform/ega/screen.h" "src/ui/popup.cpp core/state.h"
      "src/storage/pages.cpp ui/popup.h" "src/app/startup.cpp storage/pages.h"
      "src/platform/sdl/events.cpp platform/sdl/sdl_internal.h"
      "src/platform/sdl/events.cpp platform/bios/keyboard.h" "src/platform/sdl/present.cpp platform/backend.h"
      "src/platform/bios/clock.cpp platform/backend.h" "src/platform/dos/dos_files.cpp platform/dos/dos_internal.h"
      "src/ui/popup.cpp platform/cannot_fail.h" "src/platform/web/a.cpp platform/pacing/pacing.h"
      "src/formats/set_file.cpp platform/ega/image_block.h"
      "src/formats/set_file.cpp platform/cannot_fail.h" "src/core/layout.h formats/single_frame.h"
      "apps/pixmora.cpp platform/sdl/sdl_window.h" "tests/unit/a.cpp platform/ega/window_picture.h")
expect pass "layers kept" check_layers.sh "${good[@]}"
expect fail "circle of two" check_layers.sh "${good[@]}" "src/ui/entry.cpp storage/pages.h"
expect fail "circle of three" check_layers.sh "${good[@]}" "src/palette/a.cpp ui/popup.h" \
  "src/storage/b.cpp palette/a.h" "src/ui/c.cpp storage/pages.h"
expect fail "core reaches up" check_layers.sh "${good[@]}" "src/core/layout.cpp ui/mouse.h"
expect fail "app included" check_layers.sh "${good[@]}" "src/intro/intro.cpp app/startup.h"
expect fail "convert included" check_layers.sh "${good[@]}" "src/sets/a.cpp convert/png.h"
expect fail "platform reaches up" check_layers.sh "${good[@]}" "src/platform/ega/text.cpp core/state.h"
expect fail "device includes device" check_layers.sh "${good[@]}" "src/platform/ega/text.cpp platform/bios/clock.h"
expect fail "device includes back-end" check_layers.sh "${good[@]}" "src/platform/dos/a.cpp platform/headless/script.h"
expect fail "pacing includes back-end" check_layers.sh "${good[@]}" "src/platform/pacing/a.cpp platform/sdl/sdl_window.h"
expect fail "back-end includes back-end" check_layers.sh "${good[@]}" "src/platform/web/a.cpp platform/sdl/sdl_window.h"
expect fail "private header of a device" check_layers.sh "${good[@]}" "src/platform/sdl/a.cpp platform/dos/dos_internal.h"
expect fail "editor includes a back-end" check_layers.sh "${good[@]}" "src/files/a.cpp platform/headless/capture.h"
expect fail "back-end reaches up" check_layers.sh "${good[@]}" "src/platform/headless/a.cpp ui/popup.h"
expect fail "formats reaches up" check_layers.sh "${good[@]}" "src/formats/set_file.cpp core/state.h"
expect fail "formats reaches the editor" check_layers.sh "${good[@]}" "src/formats/a.cpp sets/set_screen.h"
expect fail "formats takes a device it has no use for" check_layers.sh "${good[@]}" "src/formats/a.cpp platform/bios/clock.h"
expect pass "sdl confined" check_sdl_confined.sh "${good[@]}"
expect fail "private back-end header" check_sdl_confined.sh "${good[@]}" \
  "tests/unit/b.cpp platform/sdl/sdl_internal.h"
expect fail "SDL named outside" check_sdl_confined.sh "${good[@]}" "src/ui/a.cpp SDL.h"

if (( failures > 0 )); then exit 1; fi
echo "layer checks: every case as expected"
