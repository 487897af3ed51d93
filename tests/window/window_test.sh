#!/usr/bin/env bash
# shellcheck disable=SC2317,SC2119  # conditions are called through wait_until
# The real window under Xvfb: start pixmora in an empty folder and see its intro screen
# (drawn from the PMAUX.PM beside the program), Space; plot a cell, and find the colour
# bar, the plotted cell and the border lines at their scaled places in a screenshot of
# the window; then Q, Y: pixmora must end with exit status 0. With PIXMORA_SDL=1 the
# program shows its window through SDL (its surface), as it does where the display is
# not an X server; WINDOW_TEST_XVFB_ARGS gives Xvfb more arguments
# ("-extension MIT-SHM": a server that shares no memory, as one on another machine).
# Usage: window_test.sh PIXMORA_BINARY OUTDIR   (OUTDIR gets window.xwd/.png and logs)
set -uo pipefail

PIXMORA=$(realpath -m "${1:?usage: window_test.sh PIXMORA_BINARY OUTDIR}")
OUT=$(realpath -m "${2:?usage: window_test.sh PIXMORA_BINARY OUTDIR}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=tests/window/harness.sh
source "$HERE/harness.sh"
begin_window_test "window test" Xvfb xdotool xwd perl timeout
# shellcheck disable=SC2086  # the extra arguments are words
start_test_xvfb 1600x1200x24 -br ${WINDOW_TEST_XVFB_ARGS:-}

# The folder is empty: the intro's sprites PMAUX.PM are found beside the program.
enter_run_folder
start_pixmora PIXMORA_TRACE_FIRST_PRESENT=1
wait_for_first_picture
# On X11 the pictures go to the server directly, unless SDL (the way on other
# displays) is asked for.
if [[ ${PIXMORA_SDL:-} == 1 ]]; then
  way="through SDL's window surface"
elif [[ ${WINDOW_TEST_XVFB_ARGS:-} == *MIT-SHM* ]]; then
  way="straight to the X server, through the connection"
else
  way="straight to the X server, in memory shared with it"
fi
grep -q "pictures go $way" "$OUT/pixmora.log" || fail "the pictures do not go $way"

# The intro screen, in the program palette: its title shows the yellow (EGA colour 54)
# and the orange (38) that the default palette does not have, and the outline of the
# screen is white. The error text of a missing PMAUX.PM would be white on black only.
intro_shows() {
  screenshot intro || return 1
  INTRO=$(perl -I"$HERE" -MXwd -e '
    my ($w, $ht, $rows) = read_xwd();
    my %seen;
    $seen{$_} = 1 for map { @$_ } @$rows;
    print join(" ", map { $seen{$_} ? "yes" : "no" } (0xFFFF00, 0xFFAA00, 0xFFFFFF)), "\n";
  ' <"$OUT/intro.xwd")
  [[ $INTRO == "yes yes yes" ]]
}
wait_until 20 intro_shows || fail "the window does not show the intro screen (yellow, orange, white: $INTRO)"
echo "window $WINDOW on $DISPLAY shows the intro screen"

xdotool windowfocus --sync "$WINDOW" 2>/dev/null
xdotool key space
wait_for_main_screen
# Insert plots the cursor's cell (1,1) in the current colour 8; a second plot at (2,1)
# is undone with Ctrl+Z; two Right arrows move the blinking cursor off both, and a last
# Insert plots (4,1), which shows that every key before it was read (they wait in the
# type-ahead buffer, in order, until the editor reads them).
xdotool key Insert Right Insert ctrl+z Right Right Insert
wait_until 20 screen_shows keys "555555 000000 000000 555555" "$(cell_px 1 1)" "$(cell_px 2 1)" "$(cell_px 3 1)" \
  "$(cell_px 4 1)" || fail "the keys did not plot cells (1,1) and (4,1) alone (cells (1,1) to (4,1): $SHOWN)"
# The pointer: where screen pixel (x,y) is in the window, as the back-end places the
# picture (the largest 4:3 rectangle, centred). It wanders over the edit window (the
# movement alone plots nothing), clicks cell (5,5), then drags from cell (8,8) to cell
# (14,8) with the button held, one movement a pixel: the cells on the way are plotted.
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
at() {  # screen x y -> window x y
  perl -I"$HERE" -MXwd -e 'print join(" ", screen_place(@ARGV))' "$WIDTH" "$HEIGHT" "$1" "$2"
}
# shellcheck disable=SC2046  # at prints two words
for i in $(seq 40); do xdotool mousemove --window "$WINDOW" $(at $((100 + i * 4)) $((150 - i * 3))); done
# shellcheck disable=SC2046
xdotool mousemove --window "$WINDOW" $(at 27 27) click 1
# The click moved the blinking cursor to cell (5,5): it shows colour 8 at the latest
# in the blink's phase that shows the cell's own colour.
wait_until 20 screen_shows click "555555" "$(cell_px 5 5)" || fail "the click did not plot cell (5,5)"
# shellcheck disable=SC2046
xdotool mousemove --window "$WINDOW" $(at 45 45) mousedown 1
for x in $(seq 46 81); do
  # shellcheck disable=SC2046
  xdotool mousemove --window "$WINDOW" $(at "$x" 45)
done
xdotool mouseup 1
wait_until 20 screen_shows drag "555555 555555" "$(cell_px 9 8)" "$(cell_px 13 8)" ||
  fail "the drag did not plot cells (9,8) and (13,8) (they show $SHOWN)"
# The pointer comes to rest on cell (11,5) before a click: the editor takes movement
# that comes alone itself, and the click must still land where the pointer rests. The
# pointer rests until the editor has woken a few times and so read the movement. A
# Right arrow then moves the blinking cursor off the cell.
# shellcheck disable=SC2046
for i in $(seq 9); do xdotool mousemove --window "$WINDOW" $(at $((81 - i * 2)) $((45 - i * 2))); done
wait_for_wakeups 5
xdotool click 1
wait_until 20 screen_shows rest-click "555555" "$(cell_px 11 5)" || fail "the click at rest did not plot cell (11,5)"
xdotool key Right

# A screenshot, compared at the scaled places of screen pixels with the colours the
# EGA's default palette gives them: the sixteen colour cells, the plotted cell, an
# empty cell, and the edit window's border lines; until it shows them all (the cursor
# still blinks on cell (11,5) until the editor has read the Right arrow). The xwd is
# also turned into a PNG for a person to look at.
main_screen_matches() {
  screenshot window || return 1
  MISMATCHES=$(perl -I"$HERE" -MXwd -e '
  my ($w, $ht, $rows) = read_xwd();
  my $ppm = join("", map { pack("CCC", $_ >> 16, ($_ >> 8) & 255, $_ & 255) } map { @$_ } @$rows);
  open(my $f, ">", $ARGV[0]) or die; binmode $f; print $f "P6\n$w $ht\n255\n", $ppm; close $f;
  my $at = screen_pixel_reader($w, $ht, $rows);
  my @palette = (0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63);
  my $rgb = sub {
    my $e = $palette[$_[0]];
    my $gun = sub { 0x55 * (2 * (($e >> $_[0]) & 1) + (($e >> $_[1]) & 1)) };
    return $gun->(2, 5) << 16 | $gun->(1, 4) << 8 | $gun->(0, 3);
  };
  my @checks;
  push @checks, ["colour cell $_", 372 + 17 * $_, 175, $_] for 0 .. 15;
  push @checks, ["plotted cell (1,1)", 3, 3, 8], ["empty cell (10,10)", 57, 57, 0],
                ["undone plot of cell (2,1)", 9, 3, 0], ["clicked cell (5,5)", 27, 27, 8],
                ["dragged cell (9,8)", 51, 45, 8], ["dragged cell (11,8)", 63, 45, 8],
                ["dragged cell (13,8)", 75, 45, 8], ["cell (16,8) past the drag", 93, 45, 0],
                ["cell (11,5) clicked at rest", 63, 27, 8],
                ["edit window top line", 150, 0, 15], ["edit window right line", 289, 100, 15],
                ["edit window bottom line", 150, 193, 15], ["edit window left line", 0, 100, 15],
                ["preview box left line", 300, 175, 15];
  my @bad;
  for my $c (@checks) {
    my ($name, $x, $y, $attr) = @$c;
    my ($got, $want) = ($at->($x, $y), $rgb->($attr));
    push @bad, sprintf("%s at screen (%d,%d): %06X, not %06X", $name, $x, $y, $got, $want) if $got != $want;
  }
  print join("\n", @bad);
' "$OUT/window.ppm" <"$OUT/window.xwd") || return 1
  [[ -z $MISMATCHES ]]
}
wait_until 20 main_screen_matches
if command -v pnmtopng >/dev/null; then pnmtopng "$OUT/window.ppm" >"$OUT/window.png" 2>/dev/null && rm -f "$OUT/window.ppm"; fi
[[ -z $MISMATCHES ]] || fail "the window does not show the main screen as expected:"$'\n'"$MISMATCHES"
echo "window $WINDOW on $DISPLAY shows the colour bar, the plotted, clicked and dragged cells and the borders"

quit_editor
PIDS=("$XVFB_PID")
echo "window test passed: pixmora ended with exit status 0"
