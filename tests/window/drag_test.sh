#!/usr/bin/env bash
# Clicks and strokes in the real window under Xvfb give the screens that pixmora-replay
# gives for the same lines: a click on a painted cell clears it, a stroke from a painted
# cell keeps it, a stroke from beside a small frame paints from the cell it enters. The
# replay runs first and dumps its screen after each step; the window then gets each step
# from xdotool and must come to show that screen (the edit window and the preview box)
# before the next step is sent.
# Usage: drag_test.sh PIXMORA_BINARY PIXMORA_REPLAY_BINARY OUTDIR
set -uo pipefail
# shellcheck disable=SC2317  # conditions are called through wait_until

PIXMORA=$(realpath -m "${1:?usage: drag_test.sh PIXMORA PIXMORA_REPLAY OUTDIR}")
REPLAY=$(realpath -m "${2:?usage: drag_test.sh PIXMORA PIXMORA_REPLAY OUTDIR}")
OUT=$(realpath -m "${3:?usage: drag_test.sh PIXMORA PIXMORA_REPLAY OUTDIR}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=tests/window/harness.sh
source "$HERE/harness.sh"
begin_window_test "window drag test" Xvfb xdotool xwd perl timeout
[[ -x $REPLAY ]] || fail "no program at $REPLAY"

# One step a line, its replay lines joined by ";". Each step changes the screen, so that
# the window's picture tells when it was taken.
STEPS=(
  "key Space"
  "key b;key y;type 16;key Enter;type 16;key Enter"
  "click 27 27"
  "click 27 27"
  "click 9 45"
  "press 9 45;move 45 45;release"
  "press 150 63;move 3 63;release"
  "press 45 93;move 45 57;release"
)

# The replay, with a dump after each step.
script=""
for i in "${!STEPS[@]}"; do
  script+=$(tr ';' '\n' <<<"${STEPS[$i]}")$'\n'"dump step$i.dump"$'\n'
done
printf '%s' "$script" >"$OUT/steps.script"
(cd "$OUT" && "$REPLAY" steps.script >"$OUT/replay.log" 2>&1) || fail "pixmora-replay did not run the steps"
grep -q 'script ended' "$OUT/replay.log" || fail "pixmora-replay did not end as its script did"

start_test_xvfb 1600x1200x24 -br
enter_run_folder
start_pixmora PIXMORA_TRACE_FIRST_PRESENT=1
wait_for_first_picture
focus_window
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
at() {  # screen x y -> window x y
  perl -I"$HERE" -MXwd -e 'print join(" ", screen_place(@ARGV))' "$WIDTH" "$HEIGHT" "$1" "$2"
}

# What a replay line is in the window.
send() {
  local word=$1 a=${2:-} b=${3:-}
  case $word in
    key)
      case $a in Enter) a=Return ;; Space) a=space ;; esac
      xdotool key "$a" ;;
    type) xdotool type "$a" ;;
    # shellcheck disable=SC2046  # at prints two words
    click) xdotool mousemove --window "$WINDOW" $(at "$a" "$b") click 1 ;;
    # shellcheck disable=SC2046
    press) xdotool mousemove --window "$WINDOW" $(at "$a" "$b") mousedown 1 ;;
    # shellcheck disable=SC2046
    move) xdotool mousemove --window "$WINDOW" $(at "$a" "$b") ;;
    release) xdotool mouseup 1 ;;
    *) fail "the test has no way to send \"$word\"" ;;
  esac
}

# Pixels of the edit window and the preview box whose colour in a screenshot of the
# window is not the one of the dump's attribute in the dump's palette.
mismatches() {  # dump
  xwd -id "$WINDOW" -silent >"$OUT/window.xwd" || { echo "no screenshot"; return; }
  perl -I"$HERE" -MXwd -e '
    my ($w, $ht, $rows) = read_xwd();
    open(my $f, "<", $ARGV[0]) or die "$ARGV[0]: $!"; binmode $f; local $/; my $d = <$f>; close $f;
    my @palette = unpack("C16", substr($d, 640 * 350, 16));
    my $rgb = sub {
      my $e = $palette[$_[0]];
      my $gun = sub { 0x55 * (2 * (($e >> $_[0]) & 1) + (($e >> $_[1]) & 1)) };
      return $gun->(2, 5) << 16 | $gun->(1, 4) << 8 | $gun->(0, 3);
    };
    my $at = screen_pixel_reader($w, $ht, $rows);
    my @bad;
    for my $r ([0, 0, 289, 193], [300, 156, 353, 193]) {
      for my $y ($r->[1] .. $r->[3]) {
        for my $x ($r->[0] .. $r->[2]) {
          my $want = $rgb->(ord(substr($d, $y * 640 + $x, 1)));
          push @bad, sprintf("(%d,%d) %06X not %06X", $x, $y, $at->($x, $y), $want) if $at->($x, $y) != $want;
        }
      }
    }
    print scalar(@bad) ? scalar(@bad) . " pixels differ, first " . join(", ", @bad[0 .. ($#bad < 4 ? $#bad : 4)]) : "";
  ' "$1" <"$OUT/window.xwd"
}

# The cursor blinks on the cell it stands on: a screenshot that catches it white or
# black is taken again, until the window shows the step's screen or the time is up.
wait_for_screen() {  # step
  DIFFER=""
  shows_step() {
    DIFFER=$(mismatches "$OUT/step$1.dump")
    [[ -z $DIFFER ]] && return 0
    kill -0 "$PIXMORA_PID" 2>/dev/null || fail "pixmora ended during step $1"
    return 1
  }
  wait_until 15 shows_step "$1" ||
    fail "after step $1 (${STEPS[$1]}) the window does not show the replay's screen: $DIFFER"
}

for i in "${!STEPS[@]}"; do
  IFS=';' read -ra lines <<<"${STEPS[$i]}"
  for line in "${lines[@]}"; do
    read -r word a b <<<"$line"
    send "$word" "$a" "$b"
  done
  wait_for_screen "$i"
  echo "step $i (${STEPS[$i]}): the window shows the replay's screen"
done
echo "window drag test passed"
