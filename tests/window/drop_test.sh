#!/usr/bin/env bash
# shellcheck disable=SC2317  # conditions are called through wait_until
# A file dropped on the window opens, as a file manager drops it (XDND, by the test's
# own small drag source): under Xvfb, past the intro, a 2 x 2 frame of colour 12 dropped
# on the window becomes the active frame (its pixels in the edit window and the
# preview box), and Q, Y then quit with exit status 0.
# Usage: drop_test.sh PIXMORA_BINARY OUTDIR XDND_DROP_BINARY
set -uo pipefail

PIXMORA=$(realpath -m "${1:?usage: drop_test.sh PIXMORA_BINARY OUTDIR XDND_DROP_BINARY}")
OUT=$(realpath -m "${2:?usage: drop_test.sh PIXMORA_BINARY OUTDIR XDND_DROP_BINARY}")
XDND_DROP=$(realpath -m "${3:?usage: drop_test.sh PIXMORA_BINARY OUTDIR XDND_DROP_BINARY}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=tests/window/harness.sh
source "$HERE/harness.sh"
begin_window_test "drop test" Xvfb xdotool xwd perl timeout
[[ -x $XDND_DROP ]] || fail "no drag source at $XDND_DROP"
start_test_xvfb 1280x1024x24 -br

enter_run_folder pmaux
mkdir -p "$OUT/files"
printf '\xfd\0\0\0\0\x0c\0\x02\0\x02\0\0\0\xc0\xc0\0\0\xc0\xc0' >"$OUT/files/HERO.PIC"
start_pixmora PIXMORA_TRACE_FIRST_PRESENT=1
focus_window
wait_for_first_picture
xdotool key space  # past the intro screen, into the main loop
wait_for_main_screen

"$XDND_DROP" "$WINDOW" "$OUT/files/HERO.PIC" >"$OUT/xdnd.log" 2>&1 || fail "the window did not take the drop"
# Frame pixel (2,2): its cell of the edit window and its place in the preview box.
wait_until 20 screen_shows dropped "FF5555 FF5555" "$(cell_px 2 2)" 304,160 ||
  fail "the dropped frame did not open (edit window and preview: $SHOWN)"

xdotool key q
xdotool key y
ended() { ! kill -0 "$PIXMORA_PID" 2>/dev/null; }
wait_until 20 ended || fail "pixmora did not quit"
wait "$PIXMORA_PID"
status=$?
((status == 0)) || fail "pixmora ended with exit status $status"
echo "drop test passed: the dropped frame opened, and Q, Y quit"
