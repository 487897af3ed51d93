#!/usr/bin/env bash
# Closing the window where nothing can be lost: on the intro screen, and on the error
# screen of a PMAUX.PM that cannot be found, the window's close (the window manager's
# close message) ends pixmora at once with status 0, without a question.
# Usage: close_test.sh PIXMORA_BINARY OUTDIR CLOSE_WINDOW_BINARY
set -uo pipefail

PIXMORA=$(realpath -m "${1:?usage: close_test.sh PIXMORA_BINARY OUTDIR CLOSE_WINDOW_BINARY}")
OUT=$(realpath -m "${2:?usage: close_test.sh PIXMORA_BINARY OUTDIR CLOSE_WINDOW_BINARY}")
CLOSE_WINDOW=$(realpath -m "${3:?usage: close_test.sh PIXMORA_BINARY OUTDIR CLOSE_WINDOW_BINARY}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=tests/window/harness.sh
source "$HERE/harness.sh"
begin_window_test "window close test" Xvfb xdotool xwd perl timeout
[[ -x $CLOSE_WINDOW ]] || fail "no program at $CLOSE_WINDOW"
start_test_xvfb 1280x1024x24 -br
enter_run_folder

# close_ends WHERE: asks the window to close; pixmora must end by itself with status 0.
close_ends() {
  "$CLOSE_WINDOW" "$WINDOW" || fail "could not ask the window to close"
  wait_until 10 ended || fail "closing the window on $1 did not end pixmora"
  wait "$PIXMORA_PID"
  local status=$?
  ((status == 0)) || fail "closed on $1, pixmora ended with status $status, not 0"
  echo "closed on $1, pixmora ended at once with status 0"
}

start_pixmora PIXMORA_TRACE_FIRST_PRESENT=1
wait_for_first_picture
close_ends "the intro screen"

# A copy of the program in a folder of its own finds no PMAUX.PM beside it, nor in a
# data folder: the intro shows its error text and waits for Space.
mkdir -p "$OUT/alone"
cp "$PIXMORA" "$OUT/alone/pixmora"
PIXMORA=$OUT/alone/pixmora
start_pixmora PIXMORA_TRACE_FIRST_PRESENT=1
wait_for_first_picture
# The error text is white on black only; the intro's title has yellow and orange.
shows_error() {
  screenshot error || return 1
  perl -I"$HERE" -MXwd -e '
    my ($w, $ht, $rows) = read_xwd();
    my %seen;
    $seen{$_} = 1 for map { @$_ } @$rows;
    exit((keys %seen) == 2 && $seen{0xFFFFFF} && $seen{0} ? 0 : 1);
  ' <"$OUT/error.xwd"
}
wait_until 20 shows_error || fail "the error screen of a missing PMAUX.PM did not show"
close_ends "the error screen of a missing PMAUX.PM"
echo "window close test passed"
