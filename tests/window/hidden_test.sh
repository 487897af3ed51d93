#!/usr/bin/env bash
# shellcheck disable=SC2317,SC2119  # conditions are called through wait_until
# A window that cannot be seen rests: under Xvfb with a window manager, pixmora idle
# in the main loop is minimised, then unmapped; then, the window manager gone, it is
# unmapped and put back in the root window at once. Each time it must come to wake at
# most a few times in three seconds (its threads' context switches, from /proc; shown it
# wakes some 30 times a second for the cursor's blink), and once it shows again its
# picture must come back whole without more input: the same as before it was hidden,
# but for the blinking cursor.
# Usage: hidden_test.sh PIXMORA_BINARY OUTDIR
set -uo pipefail

PIXMORA=$(realpath -m "${1:?usage: hidden_test.sh PIXMORA_BINARY OUTDIR}")
OUT=$(realpath -m "${2:?usage: hidden_test.sh PIXMORA_BINARY OUTDIR}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Hidden, the editor wakes about once a second; more than this in three seconds means
# it still keeps its pace. A busy machine may keep it from settling at once, so the
# count is taken over up to HIDDEN_WINDOWS windows of three seconds, until one is quiet.
MAX_HIDDEN_WAKEUPS=8
HIDDEN_WINDOWS=5

# shellcheck source=tests/window/harness.sh
source "$HERE/harness.sh"
begin_window_test "hidden window test" Xvfb openbox xdotool xwd perl timeout
start_test_xvfb 1600x1200x24 -br
# Minimising is the window manager's to do, as on a desktop.
start_window_manager

enter_run_folder pmaux
start_pixmora PIXMORA_TRACE_FIRST_PRESENT=1
focus_window
wait_for_first_picture
xdotool key space  # past the intro screen, into the main loop
wait_for_main_screen

# The editor's wake-ups over three seconds: the window of the count is the measure, not
# a wait for anything.
wakeups_over_3s() {
  local a
  a=$(editor_wakeups)
  sleep 3
  echo $(($(editor_wakeups) - a))
}
map_state() { xwininfo -id "$WINDOW" 2>/dev/null | awk '/Map State:/ { print $3 }'; }
is_unmapped() { [[ $(map_state) == IsUnMapped ]]; }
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

SHOWN_WAKEUPS=$(wakeups_over_3s)
screenshot before || fail "xwd could not take the screenshot before"
echo "shown: $SHOWN_WAKEUPS wake-ups in 3 s"
whole_again() {  # name
  screenshot "after-$1" || return 1
  DIFF=$(differences before "after-$1")
  [[ -z $DIFF ]]
}
hide_and_show() {  # name, the command that hides the window, the one that shows it
  local name=$1 hide=$2 show=$3 hidden window
  # The window is hidden while the editor is stopped and sends nothing: a window
  # manager's answer then carries the very request number of the hiding, as when a
  # window manager takes a window into its frame. The editor goes on once the window
  # is unmapped.
  kill -STOP "$PIXMORA_PID"
  $hide "$WINDOW"
  wait_until 20 is_unmapped
  kill -CONT "$PIXMORA_PID"
  is_unmapped || fail "$name, the window is still $(map_state)"
  for window in $(seq "$HIDDEN_WINDOWS"); do
    hidden=$(wakeups_over_3s)
    echo "$name: $hidden wake-ups in 3 s"
    ((hidden <= MAX_HIDDEN_WAKEUPS)) && break
  done
  ((hidden <= MAX_HIDDEN_WAKEUPS)) ||
    fail "$name, the window woke $hidden times in 3 s (at most $MAX_HIDDEN_WAKEUPS) $window times over;" \
      "its map state is $(map_state)"
  kill -0 "$PIXMORA_PID" 2>/dev/null || fail "pixmora ended while $name"
  $show "$WINDOW"
  wait_until 20 whole_again "$name" || fail "shown again after being $name, the window's picture is not whole: $DIFF"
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
kill "$WM_PID"
back_at_root() {
  ! kill -0 "$WM_PID" 2>/dev/null && [[ $(map_state) == IsViewable ]] &&
    xwininfo -id "$WINDOW" -tree 2>/dev/null | grep -q 'Parent window id: .*(the root window)'
}
wait_until 20 back_at_root || fail "the window manager's end did not give the window back to the root"
hide_and_show "unmapped and reparented" unmap_and_reparent map

((SHOWN_WAKEUPS > MAX_HIDDEN_WAKEUPS)) || echo "note: shown, the window woke only $SHOWN_WAKEUPS times in 3 s"
kill "$PIXMORA_PID"
echo "hidden window test passed"
