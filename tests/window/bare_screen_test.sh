#!/usr/bin/env bash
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
sleep 0.3
xdotool key space  # past the intro screen
sleep 0.5

# A screenshot of the window, and the part of it that shows the cursor's coordinates
# (text rows 18 and 19 from column 42, screen pixels (328,136)-(375,151)) as one string.
shot() {  # name
  xwd -id "$WINDOW" -silent >"$OUT/$1.xwd" || fail "xwd could not take a screenshot"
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

# Right held for 2 s: the X server repeats it about 25 times a second, faster than the
# main loop reads keys. Within 120 ms of the release the cursor has stopped: a second
# look a second later shows the same coordinates. A busy machine may be slow to show
# the last picture, so a failed hold is tried once more.
shot before
BEFORE=$(coordinates before)
stopped=0
for attempt in 1 2; do
  xdotool keydown Right
  sleep 2
  xdotool keyup Right
  sleep 0.12
  shot released
  sleep 1
  shot later
  RELEASED=$(coordinates released)
  LATER=$(coordinates later)
  [[ $RELEASED == "$BEFORE" ]] && fail "the cursor did not move while Right was held"
  if [[ $RELEASED == "$LATER" ]]; then stopped=1; break; fi
  echo "hold $attempt: the cursor still moved after the release"
done
(( stopped == 1 )) || fail "the cursor ran on after Right was let go"
echo "a held Right moved the cursor and it stopped within 120 ms of the release"

# Without a window manager nobody grants full screen: F11 twice must leave the picture
# whole where it was (the same window content as before).
xdotool key F11
sleep 0.5
xdotool key F11
sleep 0.7
SIZE=$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry:/ { print $2 }')
shot afterF11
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

ended() { ! kill -0 "$PIXMORA_PID" 2>/dev/null; }
for _ in 1 2 3 4 5; do
  ended && break
  xdotool key q
  sleep 0.3
  xdotool key y
  for _ in $(seq 30); do ended && break; sleep 0.1; done
done
ended || fail "pixmora did not end after Q, Y"
wait "$PIXMORA_PID"
STATUS=$?
(( STATUS == 0 )) || fail "pixmora ended with exit status $STATUS, not 0"
echo "bare screen test ($SCREEN) passed"
