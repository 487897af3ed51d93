#!/usr/bin/env bash
# shellcheck disable=SC2317,SC2119  # conditions are called through wait_until
# Full screen in the real window: under Xvfb with a window manager, the window opens at
# the largest 4:3 size that fits 90 % of the 1920 x 1080 screen with the manager's frame
# (title bar and borders), F11 makes it cover the screen with the picture at 4:3
# between black bars, Alt+Enter gives the window back at its size, and Q Y still end
# the program with status 0.
# Usage: fullscreen_test.sh PIXMORA_BINARY OUTDIR
set -uo pipefail

PIXMORA=$(realpath -m "${1:?usage: fullscreen_test.sh PIXMORA_BINARY OUTDIR}")
OUT=$(realpath -m "${2:?usage: fullscreen_test.sh PIXMORA_BINARY OUTDIR}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=tests/window/harness.sh
source "$HERE/harness.sh"
begin_window_test "full screen test" Xvfb openbox xdotool xprop xwd perl timeout
start_test_xvfb 1920x1080x24 -br
# Full screen is the window manager's to grant, as on a desktop.
start_window_manager

enter_run_folder pmaux
start_pixmora PIXMORA_TRACE_FIRST_PRESENT=1
# Keys go to the window that has the focus: wait until it is Pixmora's.
focus_window
wait_for_first_picture
xdotool key space  # past the intro screen
wait_for_main_screen

window_size() { xdotool getwindowgeometry "$WINDOW" | awk '/Geometry:/ { print $2 }'; }
has_size() { [[ $(window_size) == "$1" ]]; }
# Waits until the window has the size, or fails.
expect_size() {  # WxH what
  wait_until 20 has_size "$1" || fail "$2: the window is $(window_size), not $1"
}

# The leftmost and rightmost lit columns of the whole screen, and the lit pixels found
# on the bars (outside the 4:3 picture of 1440 x 1080 in the middle).
lit_columns() {  # shot.xwd
  perl -I"$HERE" -MXwd -e '
    my ($w, $ht, $rows) = read_xwd();
    my ($min, $max, $onBars) = ($w, -1, 0);
    for my $row (@$rows) {
      for my $x (0 .. $w - 1) {
        next if $row->[$x] == 0;
        $min = $x if $x < $min;
        $max = $x if $x > $max;
        $onBars++ if $x < 240 || $x >= 1680;
      }
    }
    print "$min $max $onBars\n";
  ' <"$1"
}

# The frame's left, right, top and bottom, as the window manager gives them once it
# has framed the window.
framed() { xprop -id "$WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '; }
wait_until 20 framed || fail "the window manager put no frame around the window"
read -r LEFT RIGHT TOP BOTTOM <<<"$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g')"
(( TOP > 0 )) || fail "the window manager put no title bar on the window (frame: $LEFT $RIGHT $TOP $BOTTOM)"
BOX_W=$(( 1920 * 9 / 10 - LEFT - RIGHT ))
BOX_H=$(( 1080 * 9 / 10 - TOP - BOTTOM ))
if (( BOX_W * 3 >= BOX_H * 4 )); then FIRST="$(( (BOX_H * 4 + 1) / 3 ))x$BOX_H"; else FIRST="${BOX_W}x$(( (BOX_W * 3 + 2) / 4 ))"; fi
expect_size "$FIRST" "at the start, with a frame of $LEFT $RIGHT $TOP $BOTTOM"
echo "the window opens at $FIRST inside a frame of $LEFT, $RIGHT, $TOP, $BOTTOM pixels"

xdotool key F11
expect_size 1920x1080 "after F11"
# The picture is painted again at the new size when the program next waits; on a busy
# machine that may take a moment, so the screen is looked at until it shows it.
between_bars() {
  xwd -root -silent >"$OUT/fullscreen.xwd" || return 1
  read -r MIN MAX ON_BARS <<<"$(lit_columns "$OUT/fullscreen.xwd")"
  ((ON_BARS == 0 && MIN >= 240 && MIN <= 248 && MAX >= 1660 && MAX < 1680))
}
wait_until 20 between_bars
echo "full screen: lit columns $MIN..$MAX, $ON_BARS lit pixels on the bars"
(( ON_BARS == 0 )) || fail "$ON_BARS lit pixels on the black bars"
(( MIN >= 240 && MIN <= 248 )) || fail "the picture begins at column $MIN, not at the left bar's edge (240)"
(( MAX >= 1660 && MAX < 1680 )) || fail "the picture ends at column $MAX, not at the right bar's edge (1679)"

xdotool key alt+Return
expect_size "$FIRST" "after Alt+Enter"

quit_editor
echo "full screen test passed"
