#!/usr/bin/env bash
# Without a usable display pixmora says so and ends with exit status 1 at once: with
# DISPLAY unset, and when SDL is told to use its off-screen or dummy driver (which show
# nothing and take no input). Every line it prints is its own (no library's complaint
# about a missing XDG_RUNTIME_DIR before it).
# Usage: no_display_test.sh PIXMORA_BINARY
set -uo pipefail

PIXMORA=${1:?usage: no_display_test.sh PIXMORA_BINARY}
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0"
failures=0
run_case() {  # name, env assignments...
  local name=$1
  shift
  local started out status
  started=$(date +%s%N)
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" timeout 5 "$PIXMORA" 2>&1)
  status=$?
  local ms=$(( ($(date +%s%N) - started) / 1000000 ))
  local stray
  stray=$(grep -v '^pixmora: ' <<<"$out")
  if (( status != 1 )) || (( ms > 1000 )) || [[ $out != *"it needs a graphical display"* ]] || [[ -n $stray ]]; then
    echo "FAIL: $name: exit status $status after $ms ms, said: $out"
    failures=$((failures + 1))
  else
    echo "$name: exit status 1 after $ms ms"
  fi
}
run_case "DISPLAY unset"
run_case "DISPLAY and XDG_RUNTIME_DIR unset" -u XDG_RUNTIME_DIR
# The drivers are refused even where a DISPLAY is named.
run_case "off-screen driver" DISPLAY=:99 SDL_VIDEODRIVER=offscreen
run_case "dummy driver" DISPLAY=:99 SDL_VIDEODRIVER=dummy
(( failures == 0 ))
