#!/usr/bin/env bash
# shellcheck disable=SC2317  # conditions are called through wait_until
# A file dropped on the window opens, as a file manager drops it (XDND, by the test's
# own small drag source): under Xvfb, past the intro, a 2 x 2 frame of colour 12 dropped
# on the window becomes the active frame (its pixels in the edit window and the
# preview box). Then the eyedropper and Ctrl+S in the window: a middle click on a cell
# of the frame takes colour 12, Insert plots it at the cursor's cell (4,1), and Ctrl+S
# with Y saves the frame again into the dropped file (now a 48 x 32 frame of 779
# bytes); Q, Y quit with exit status 0.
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

eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
at() {  # screen x y -> window x y
  perl -I"$HERE" -MXwd -e 'print join(" ", screen_place(@ARGV))' "$WIDTH" "$HEIGHT" "$1" "$2"
}
# shellcheck disable=SC2046  # at prints two words
xdotool mousemove --window "$WINDOW" $(at 9 9) click 2
xdotool key Right Right Right Insert Right
wait_until 20 screen_shows eyedropper "FF5555" "$(cell_px 4 1)" ||
  fail "the middle click did not take colour 12 for the plot at (4,1) (it shows $SHOWN)"
xdotool key ctrl+s
saved() { [[ $(stat -c %s "$OUT/files/HERO.PIC" 2>/dev/null) == 779 ]]; }
asked() { screen_shows asked "FF5555" 200,96; }  # the frame at actual size in the pop-up's corner
wait_until 20 asked || fail "Ctrl+S did not ask (the pop-up shows $SHOWN)"
xdotool key y
wait_until 20 saved || fail "Ctrl+S, Y did not save the frame again into HERO.PIC"
quit_editor
echo "drop test passed: the dropped frame opened, the middle click took its colour, Ctrl+S saved it again"
