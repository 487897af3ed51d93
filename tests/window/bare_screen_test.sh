#!/usr/bin/env bash
# shellcheck disable=SC2317,SC2119  # conditions are called through wait_until
# The window on a bare X screen of a given size (Xvfb, no window manager): it opens at
# the largest 4:3 size within 90 % of the screen, at most 1280 x 960 and at least
# 640 x 480; a held arrow key moves the cursor and stops with its release (the window
# system's repeats do not pile up in the type-ahead buffer); F11 twice, with no window
# manager to make the window full screen, leaves the picture whole where it was; and
# Q, Y end the program with status 0.
# Usage: bare_screen_test.sh PIXMORA_BINARY OUTDIR WxH WINDOW_WxH
set -uo pipefail

PIXMORA=$(realpath -m "${1:?usage: bare_screen_test.sh PIXMORA_BINARY OUTDIR WxH WINDOW_WxH}")
OUT=$(realpath -m "${2:?usage: bare_screen_test.sh PIXMORA_BINARY OUTDIR WxH WINDOW_WxH}")
SCREEN=${3:?usage: bare_screen_test.sh PIXMORA_BINARY OUTDIR WxH WINDOW_WxH}
WANT_SIZE=${4:?usage: bare_screen_test.sh PIXMORA_BINARY OUTDIR WxH WINDOW_WxH}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=tests/window/harness.sh
source "$HERE/harness.sh"
begin_window_test "bare screen test ($SCREEN)" Xvfb xdotool xwd perl timeout
start_test_xvfb "${SCREEN}x24" -br

enter_run_folder pmaux
start_pixmora PIXMORA_TRACE_FIRST_PRESENT=1
wait_for_first_picture

SIZE=$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry:/ { print $2 }')
[[ $SIZE == "$WANT_SIZE" ]] || fail "the window opened at $SIZE, not $WANT_SIZE"
echo "on a $SCREEN screen the window opens at $SIZE"

xdotool windowfocus --sync "$WINDOW" 2>/dev/null
xdotool key space  # past the intro screen
wait_for_main_screen

# A screenshot of the window, and the part of it that shows the cursor's coordinates
# (text rows 18 and 19 from column 42, screen pixels (328,136)-(375,151)) as one string.
shot() {  # name
  screenshot "$1" || fail "xwd could not take a screenshot"
}
coordinates() {  # name
  perl -I"$HERE" -MXwd -e '
    my $at = screen_pixel_reader(read_xwd());
    my @out;
    for my $y (136 .. 151) {
      for my $x (328 .. 375) { push @out, $at->($x, $y) ? 1 : 0; }
    }
    print join("", @out), "\n";
  ' <"$OUT/$1.xwd"
}

# Right is held until the coordinates have shown HELD_MOVES places: the X server
# repeats it about 25 times a second, faster than the main loop reads keys, so had the
# repeats piled up in the type-ahead buffer there would be many left by then. Let go,
# the cursor stops: from the release until the coordinates are steady (the same in
# STEADY_LOOKS screenshots in a row, each taken after the editor woke a few times), they
# change at most MAX_RUN_ON times: the picture of a move made as the key was let go, and
# the one key that may wait in the buffer (a repeat is taken only while none waits).
HELD_MOVES=6
STEADY_LOOKS=4
MAX_RUN_ON=2
shot before
BEFORE=$(coordinates before)
PLACES=("$BEFORE")
moved_enough() {
  shot held
  local now
  now=$(coordinates held)
  [[ $now == "${PLACES[-1]}" ]] || PLACES+=("$now")
  ((${#PLACES[@]} > HELD_MOVES))
}
xdotool keydown Right
wait_until 30 moved_enough
xdotool keyup Right
((${#PLACES[@]} > 1)) || fail "the cursor did not move while Right was held"
((${#PLACES[@]} > HELD_MOVES)) || fail "the cursor moved only $((${#PLACES[@]} - 1)) times while Right was held"
shot released
LAST=$(coordinates released)
changes=0 same=0
while ((same < STEADY_LOOKS && changes <= MAX_RUN_ON)); do
  wait_for_wakeups 3
  shot later
  now=$(coordinates later)
  if [[ $now == "$LAST" ]]; then
    same=$((same + 1))
  else
    changes=$((changes + 1)) same=0 LAST=$now
  fi
done
((changes <= MAX_RUN_ON)) || fail "the cursor ran on after Right was let go (its coordinates changed $changes times)"
echo "a held Right moved the cursor and it stopped with the release (changed $changes times after it)"

# Without a window manager nobody grants full screen: F11 twice must leave the picture
# whole where it was (the same window content as before). A Left arrow after them
# moves the cursor back: once the coordinates show it, both F11 were taken.
xdotool key F11 F11 Left
moved_back() { shot afterF11 && [[ $(coordinates afterF11) != "$LAST" ]]; }
wait_until 20 moved_back || fail "the Left arrow after F11 twice did not move the cursor"
SIZE=$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry:/ { print $2 }')
SAME=$(perl -I"$HERE" -MXwd -e '
  open(my $a, "<", $ARGV[0]) or die; open(my $b, "<", $ARGV[1]) or die;
  local *STDIN = $a; my ($wa, $ha, $ra) = read_xwd();
  *STDIN = $b; my ($wb, $hb, $rb) = read_xwd();
  exit 1 unless $wa == $wb && $ha == $hb;
  my $differ = 0;
  for my $y (0 .. $ha - 1) {
    # The edit window blinks its cursor: only the rows below it are compared.
    next if $y < $ha * 200 / 350;
    for my $x (0 .. $wa - 1) { $differ++ if $ra->[$y][$x] != $rb->[$y][$x]; }
  }
  print "$differ\n";
' "$OUT/later.xwd" "$OUT/afterF11.xwd") || fail "the window changed its size after F11 twice (now $SIZE)"
[[ $SIZE == "$WANT_SIZE" ]] || fail "after F11 twice the window is $SIZE, not $WANT_SIZE"
(( SAME == 0 )) || fail "after F11 twice $SAME pixels of the storage area differ from before"
echo "F11 twice leaves the picture in place"

quit_editor
echo "bare screen test ($SCREEN) passed"
