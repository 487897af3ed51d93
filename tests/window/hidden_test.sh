#!/usr/bin/env bash
# A window that cannot be seen rests: under Xvfb with a window manager, pixmora idle
# in the main loop is minimised, then unmapped; then, the window manager gone, it is
# unmapped and put back in the root window at once. Each time it must wake at most a few
# times in three seconds (its threads' context switches, from /proc; shown it wakes
# some 30 times a second for the cursor's blink), and once it shows again its picture
# must be whole at once: the same as before it was hidden, but for the blinking cursor.
# Usage: hidden_test.sh PIXMORA_BINARY OUTDIR
set -uo pipefail

PIXMORA=$(realpath -m "${1:?usage: hidden_test.sh PIXMORA_BINARY OUTDIR}")
OUT=$(realpath -m "${2:?usage: hidden_test.sh PIXMORA_BINARY OUTDIR}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Hidden, the editor wakes about once a second; more than this in three seconds means
# it still keeps its pace.
MAX_HIDDEN_WAKEUPS=8

# shellcheck source=tests/window/harness.sh
source "$HERE/harness.sh"
begin_window_test "hidden window test" Xvfb openbox xdotool xwd perl timeout
start_test_xvfb 1600x1200x24 -br
# Minimising is the window manager's to do, as on a desktop.
openbox >"$OUT/openbox.log" 2>&1 &
OPENBOX_PID=$!
PIDS+=("$OPENBOX_PID")
sleep 0.5

enter_run_folder pmaux
start_pixmora
focus_window
sleep 0.5
xdotool key space  # past the intro screen, into the main loop
sleep 1.5
kill -0 "$PIXMORA_PID" 2>/dev/null || fail "pixmora ended at the intro screen"

# Context switches of all the program's threads: one for each time it slept and woke.
wakeups() {
  local sum=0 n
  for status in /proc/"$PIXMORA_PID"/task/*/status; do
    n=$(awk '/ctxt_switches/ { s += $2 } END { print s + 0 }' "$status" 2>/dev/null)
    sum=$((sum + ${n:-0}))
  done
  echo "$sum"
}
wakeups_over_3s() {
  local a
  a=$(wakeups)
  sleep 3
  echo $(( $(wakeups) - a ))
}
screenshot() { xwd -id "$WINDOW" -silent >"$OUT/$1.xwd" || fail "xwd could not take the screenshot $1"; }
# Pixels that differ between two screenshots, outside the top left corner of the edit
# window where the cursor blinks.
differences() {
  perl -I"$HERE" -MXwd -e '
    open(STDIN, "<", $ARGV[0]) or die; my ($w, $h, $a) = read_xwd();
    open(STDIN, "<", $ARGV[1]) or die; my ($w2, $h2, $b) = read_xwd();
    if ($w != $w2 || $h != $h2) { print "the size changed\n"; exit; }
    my $n = 0;
    for my $y (0 .. $h - 1) {
      for my $x (0 .. $w - 1) {
        next if $x < $w / 32 && $y < $h / 20;
        ++$n if $a->[$y][$x] != $b->[$y][$x];
      }
    }
    print $n ? "$n pixels differ\n" : "";
  ' "$OUT/$1.xwd" "$OUT/$2.xwd"
}

SHOWN=$(wakeups_over_3s)
screenshot before
echo "shown: $SHOWN wake-ups in 3 s"
hide_and_show() {  # name, the command that hides the window, the one that shows it
  local name=$1 hide=$2 show=$3 hidden diff
  # The window is hidden while the editor is stopped and sends nothing: a window
  # manager's answer then carries the very request number of the hiding, as when a
  # window manager takes a window into its frame.
  kill -STOP "$PIXMORA_PID"
  $hide "$WINDOW"
  sleep 0.3
  kill -CONT "$PIXMORA_PID"
  sleep 1
  hidden=$(wakeups_over_3s)
  echo "$name: $hidden wake-ups in 3 s"
  (( hidden <= MAX_HIDDEN_WAKEUPS )) ||
    fail "$name, the window woke $hidden times in 3 s (at most $MAX_HIDDEN_WAKEUPS);" \
      "$(xwininfo -id "$WINDOW" 2>&1 | grep -i 'map state')"
  kill -0 "$PIXMORA_PID" 2>/dev/null || fail "pixmora ended while $name"
  $show "$WINDOW"
  sleep 0.5
  screenshot "after-$name"
  diff=$(differences before "after-$name")
  [[ -z $diff ]] || fail "shown again after being $name, the window's picture is not whole: $diff"
}
minimise() { xdotool windowminimize "$1"; }
restore() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowactivate "$1"; }
unmap() { xdotool windowunmap "$1"; }
map() { xdotool windowmap --sync "$1" 2>/dev/null || xdotool windowmap "$1"; }
# Unmapped and put back in the root window at once, as a window manager lets go of a
# window withdrawn by another client: the unmap and the reparenting carry one request
# number, and no window manager changes the window's state afterwards.
unmap_and_reparent() {
  xdotool windowunmap "$1"
  xdotool windowreparent "$1" "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
}

hide_and_show minimised minimise restore
hide_and_show unmapped unmap map
# Without the window manager (its end gives the window back to the root, mapped).
kill "$OPENBOX_PID"
sleep 0.5
hide_and_show "unmapped and reparented" unmap_and_reparent map

(( SHOWN > MAX_HIDDEN_WAKEUPS )) || echo "note: shown, the window woke only $SHOWN times in 3 s"
kill "$PIXMORA_PID"
echo "hidden window test passed"
