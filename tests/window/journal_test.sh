#!/usr/bin/env bash
# shellcheck disable=SC2317,SC2119  # conditions are called through wait_until
# The session journal in the real window under Xvfb: SIGTERM (and SIGHUP, a closed
# terminal or a logout) ends pixmora with the work kept in its journal; the next start
# offers it, Y gives the plotted cells back, and Quit answered yes removes the journal.
# Closing the window asks in the editor's own Quit pop-up: SIGKILL while it is open
# leaves no window and no lock, and its yes ends the editor as Quit's does.
# Usage: journal_test.sh PIXMORA_BINARY OUTDIR CLOSE_WINDOW_BINARY
set -uo pipefail

PIXMORA=$(realpath -m "${1:?usage: journal_test.sh PIXMORA_BINARY OUTDIR}")
OUT=$(realpath -m "${2:?usage: journal_test.sh PIXMORA_BINARY OUTDIR}")
CLOSE_WINDOW=$(realpath -m "${3:?usage: journal_test.sh PIXMORA_BINARY OUTDIR CLOSE_WINDOW_BINARY}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=tests/window/harness.sh
source "$HERE/harness.sh"
begin_window_test "journal window test" Xvfb xdotool xwd perl timeout
PIXMORA_PID=""
# An editor still running at the end is killed outright: ended as usual, it would put
# its journal away.
cleanup() {
  [[ -n $PIXMORA_PID ]] && kill -KILL "$PIXMORA_PID" 2>/dev/null
  kill_pids
}
trap cleanup EXIT
start_test_xvfb 1280x1024x24 -br
STATE=$XDG_STATE_HOME/pixmora
enter_run_folder

WINDOW=""
# Starts the editor, past its intro screen to the main screen (where the restore offer
# may stand).
start_editor() {  # name of the run
  PIXMORA_TRACE_FIRST_PRESENT=1 "$PIXMORA" >"$OUT/pixmora-$1.log" 2>&1 &
  PIXMORA_PID=$!
  wait_until 15 found_pixmora_window || fail "$1: timed out waiting for the Pixmora window"
  wait_for_first_picture "$OUT/pixmora-$1.log"
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null
  xdotool key space
  wait_for_main_screen
}
# The keys wait in the type-ahead buffer, in order, until the editor reads them.
keys() { xdotool key "$@"; }
journals() { find "$STATE" -maxdepth 1 -name '*.journal' 2>/dev/null | wc -l; }
# Waits for the editor to end; its exit status.
end_status() {
  wait_until 20 ended || fail "pixmora did not end"
  wait "$PIXMORA_PID"
  local status=$?
  PIXMORA_PID=""
  return "$status"
}
# Cell (x,y)'s colour 8 (grey, 0x555555) or 0 in a screenshot of the window.
cells() {
  local shot=$OUT/$1.xwd
  shift
  xwd -id "$WINDOW" -silent >"$shot" || fail "xwd could not take a screenshot"
  perl -I"$HERE" -MXwd -e '
    my $at = screen_pixel_reader(read_xwd());
    print join(" ", map { my ($x, $y) = split /,/; sprintf "%06X", $at->(6 * $x - 3, 6 * $y - 3) } @ARGV), "\n";
  ' "$@" <"$shot"
}

# Waits until cells (1,1) (2,1) (3,1) show the two plots and the empty cell between them
# and the cursor (at (4,1), where it blinks); false after 10 s.
shows_plots() {  # name of the screenshot
  plots_shown() {
    GOT=$(cells "$1" 1,1 2,1 3,1)
    [[ $GOT == "555555 555555 000000" ]]
  }
  wait_until 20 plots_shown "$1"
}

# Two plots, then SIGTERM: the editor ends with the signal's status, the journal kept.
# The plots are on the screen before the signal, so the editor has taken both keys.
start_editor term
keys Insert Right Insert Right Right
shows_plots plotted || fail "the two plots did not show (cells (1,1) (2,1) (3,1): $GOT)"
kill -TERM "$PIXMORA_PID"
end_status
STATUS=$?
(( STATUS == 143 )) || fail "after SIGTERM pixmora ended with status $STATUS, not 143"
(( $(journals) == 1 )) || fail "SIGTERM did not leave the journal ($(journals) in $STATE)"

# The next start offers it; Y gives both cells back.
start_editor restore
keys y
shows_plots restored || fail "the restored cells (1,1) (2,1) (3,1) are $GOT"
echo "SIGTERM kept the journal, and the next start gave the two plotted cells back"

# SIGHUP keeps it too.
kill -HUP "$PIXMORA_PID"
end_status
STATUS=$?
(( STATUS == 129 )) || fail "after SIGHUP pixmora ended with status $STATUS, not 129"
(( $(journals) == 1 )) || fail "SIGHUP did not leave one journal ($(journals) in $STATE)"

# Quit answered yes removes it.
start_editor quit
keys y q y
end_status
STATUS=$?
(( STATUS == 0 )) || fail "Q, Y ended pixmora with status $STATUS, not 0"
(( $(journals) == 0 )) || fail "Quit answered yes left $(journals) journals in $STATE"
echo "Quit answered yes removed the journal"

# Whether a pop-up's box is on the screen: its top edge, white, at screen pixel (320, 93).
popup_shown() { screen_shows "$1" FFFFFF 320,93; }
popup_gone() { ! screen_shows "$1" FFFFFF 320,93; }
no_window() { [[ -z $(xdotool search --name '^Pixmora$' 2>/dev/null) ]]; }
# Whether no process holds a lock on the journal.
journal_unlocked() {
  local file
  file=$(find "$STATE" -maxdepth 1 -name '*.journal' | head -n 1)
  [[ -n $file ]] && flock -n -x "$file" true
}
close_window() { "$CLOSE_WINDOW" "$WINDOW" || fail "could not ask the window to close"; }

# Closing the window: the editor's own pop-up; N leaves the editor running.
start_editor close
keys Insert
wait_until 20 popup_gone close-before || fail "a pop-up was open before the window was closed"
close_window
wait_until 20 popup_shown close-asked || fail "closing the window showed no question"
keys n
wait_until 20 popup_gone close-no || fail "the question stayed after N"
kill -0 "$PIXMORA_PID" 2>/dev/null || fail "pixmora ended after N"

# SIGKILL while the question is open: no window, no lock, and the work is offered.
close_window
wait_until 20 popup_shown close-again || fail "closing the window again showed no question"
kill -KILL "$PIXMORA_PID"
end_status
wait_until 20 no_window || fail "a window is left after SIGKILL at the close question"
journal_unlocked || fail "the journal is still locked after SIGKILL at the close question"

# Its yes ends the editor as Quit's does: status 0, the journal removed.
start_editor close-yes
wait_until 20 popup_shown close-offer || fail "the next start did not offer the work"
keys y
wait_until 20 popup_gone close-restored || fail "the restore question stayed after Y"
close_window
wait_until 20 popup_shown close-yes-asked || fail "closing the window showed no question"
keys y
end_status
STATUS=$?
(( STATUS == 0 )) || fail "the close question's yes ended pixmora with status $STATUS, not 0"
(( $(journals) == 0 )) || fail "the close question's yes left $(journals) journals in $STATE"
echo "journal window test passed: SIGTERM and SIGHUP keep the journal, Quit and the close question's yes remove it, SIGKILL at the close question leaves no window and no lock"
