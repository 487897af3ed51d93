# shellcheck shell=bash
# shellcheck disable=SC2317  # the conditions are called through wait_until
# Sourced by the window tests: what each of them begins with, and how they wait. They set
# PIXMORA (the program) and OUT (their output folder) first.
#
# A window test never sleeps for a time and hopes: it waits, with a time limit, for what
# it checks to be so (wait_until): a screenshot that shows it (screen_shows), a window
# property, or a count of the editor's wake-ups (editor_wakeups). A busy machine then
# only makes the test slower, never wrong.

HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# begin_window_test NAME TOOL...: failures are reported as "NAME FAILED: ..." with the
# end of every log in OUT; the tools and the program must be there; OUT/run is made
# afresh; what PIDS holds is killed when the test ends.
begin_window_test() {
  TEST_NAME=$1
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (bash scripts/setup.sh installs it)"
  done
  [[ -x $PIXMORA ]] || fail "no program at $PIXMORA"
  rm -rf "$OUT"
  mkdir -p "$OUT/run"
  PIDS=()
  trap kill_pids EXIT
}

fail() {
  echo "$TEST_NAME FAILED: $*" >&2
  for log in "$OUT"/*.log; do
    [[ -s $log ]] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

kill_pids() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}

# start_xvfb OUTDIR SCREEN [XVFB_ARG...] starts Xvfb with one screen of SCREEN
# (WxHxDEPTH) on a display it picks itself, writes its messages to OUTDIR/xvfb.log, sets
# XVFB_PID and points DISPLAY at it; false when it did not start.
start_xvfb() {
  local out=$1 screen=$2 fd
  shift 2
  # The editor keeps its session journal in a fresh folder of the test's own, never in
  # the home folder, and finds no journal of an earlier run to offer back.
  rm -rf "$out/state"
  export XDG_STATE_HOME="$out/state"
  # Xvfb writes the number of the free display it took to the descriptor.
  exec {fd}>"$out/display"
  Xvfb -displayfd "$fd" -screen 0 "$screen" -nolisten tcp "$@" >"$out/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec {fd}>&-
  xvfb_told() { [[ -s $out/display ]] || ! kill -0 "$XVFB_PID" 2>/dev/null; }
  wait_until 20 xvfb_told
  [[ -s $out/display ]] || return 1
  export DISPLAY=":$(tr -d '[:space:]' <"$out/display")"
  # Until the server answers a client.
  wait_until 20 xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1
}

# Xvfb for the test (SCREEN, more arguments for Xvfb), killed at its end.
start_test_xvfb() {  # screen [xvfb_arg...]
  start_xvfb "$OUT" "$@"
  local started=$?
  PIDS+=("$XVFB_PID")
  ((started == 0)) || fail "Xvfb did not start"
}

# The program runs in OUT/run; with "pmaux" the intro's sprites PMAUX.PM are copied
# there from beside the program or from the source tree. Under the leak checker, what
# D-Bus and X11 keep until the end is theirs, not a leak.
enter_run_folder() {  # [pmaux]
  if [[ ${1:-} == pmaux ]]; then
    for aux in "$(dirname "$PIXMORA")/PMAUX.PM" "$HARNESS_DIR/../../assets/PMAUX.PM"; do
      if [[ -f $aux ]]; then cp "$aux" "$OUT/run/"; break; fi
    done
  fi
  cd "$OUT/run" || fail "cannot enter $OUT/run"
  export LSAN_OPTIONS="suppressions=$HARNESS_DIR/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

# WINDOW: the editor's window, when the server shows one by its name.
found_pixmora_window() {
  WINDOW=$(timeout 5 xdotool search --name '^Pixmora$' 2>/dev/null | head -n 1)
  [[ -n $WINDOW ]]
}

# start_pixmora [VAR=VALUE...]: the program, with these in its environment and its
# output in OUT/pixmora.log (PIXMORA_PID, killed at the end), and its window (WINDOW).
start_pixmora() {
  env "$@" "$PIXMORA" >"$OUT/pixmora.log" 2>&1 &
  PIXMORA_PID=$!
  PIDS+=("$PIXMORA_PID")
  # Searched again until found: a search ends at once with an X error when a window it
  # looks at goes away meanwhile (the window manager reparents the new window).
  WINDOW=""
  wait_until 15 found_pixmora_window || fail "timed out waiting for the Pixmora window"
}

# Until the program's trace (PIXMORA_TRACE_FIRST_PRESENT=1) says it showed a picture.
wait_for_first_picture() {  # [log]
  local log=${1:-$OUT/pixmora.log}
  shown_or_ended() { grep -q 'first picture at' "$log" || ! kill -0 "$PIXMORA_PID" 2>/dev/null; }
  wait_until 20 shown_or_ended
  grep -q 'first picture at' "$log" && return 0
  kill -0 "$PIXMORA_PID" 2>/dev/null || fail "pixmora ended before it showed a picture"
  fail "timed out waiting for the first picture"
}

# Until the window manager has given WINDOW the focus.
focus_window() {
  has_focus() {
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$WINDOW" ]]
  }
  wait_until 10 has_focus || fail "WINDOW $WINDOW did not get the focus"
}

# wait_until SECONDS COMMAND [ARG...]: runs COMMAND (in this shell, so that what it sets
# stays set) every tenth of a second until it succeeds; false once SECONDS have passed
# without that.
wait_until() {
  local limit=$1 end
  shift
  end=$(($(date +%s%N) + limit * 1000000000))
  until "$@"; do
    (($(date +%s%N) < end)) || return 1
    sleep 0.1
  done
}

# A window manager (openbox) for the tests that need one, killed at the end; until it
# manages the screen (it names itself on the root window). WM_PID is its process.
start_window_manager() {
  WM_PID=""
  # Started again should it end without managing the screen (it may not reach a server
  # that is slow to answer on a busy machine).
  wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    [[ -n $WM_PID ]] && kill -0 "$WM_PID" 2>/dev/null && return 1
    openbox >>"$OUT/openbox.log" 2>&1 &
    WM_PID=$!
    PIDS+=("$WM_PID")
    return 1
  }
  wait_until 20 wm_running || fail "the window manager did not start"
}

# screenshot NAME: the window's picture in OUT/NAME.xwd.
screenshot() { xwd -id "$WINDOW" -silent >"$OUT/$1.xwd" 2>/dev/null; }

# screen_colours NAME X,Y...: takes the screenshot NAME and prints the colours (RRGGBB)
# that the EGA screen's pixels (X,Y) have in it, at their scaled places in the window.
screen_colours() {
  local name=$1
  shift
  screenshot "$name" || return 1
  perl -I"$HARNESS_DIR" -MXwd -e '
    my $at = screen_pixel_reader(read_xwd());
    print join(" ", map { my ($x, $y) = split /,/; sprintf "%06X", $at->($x, $y) } @ARGV), "\n";
  ' "$@" <"$OUT/$name.xwd"
}

# screen_shows NAME "RRGGBB ..." X,Y...: whether the screenshot NAME shows these colours
# at these screen pixels; SHOWN holds the colours it showed.
screen_shows() {
  local name=$1 want=$2
  shift 2
  SHOWN=$(screen_colours "$name" "$@")
  [[ $SHOWN == "$want" ]]
}

# EGA screen pixel (x,y) of cell (x,y) of the edit window: the middle of its 6x6 square.
cell_px() { echo "$((6 * $1 - 3)),$((6 * $2 - 3))"; }

# Until the main screen shows (past the intro): colour cells 9, 10 and 12 of the colour
# bar in the default palette (right of where a pop-up stands), and the edit window's
# top line.
wait_for_main_screen() {
  wait_until 20 screen_shows main-screen "5555FF 55FF55 FF5555 FFFFFF" 525,175 542,175 576,175 150,0 ||
    fail "the main screen did not show (colour cells 9, 10, 12 and the edit window's top line: $SHOWN)"
}

# Context switches of all the editor's threads: one for each time it slept and woke.
editor_wakeups() {
  local sum=0 n status
  for status in /proc/"$PIXMORA_PID"/task/*/status; do
    n=$(awk '/ctxt_switches/ { s += $2 } END { print s + 0 }' "$status" 2>/dev/null)
    sum=$((sum + ${n:-0}))
  done
  echo "$sum"
}

# wait_for_wakeups N: until the editor has slept and woken N times more, so that its
# loop has run and read what the window system sent meanwhile.
wait_for_wakeups() {
  local from
  from=$(editor_wakeups)
  woke() { (($(editor_wakeups) >= from + $1)); }
  wait_until 20 woke "$1" || fail "the editor did not wake $1 times (it ran $(editor_wakeups) - $from)"
}

ended() { ! kill -0 "$PIXMORA_PID" 2>/dev/null; }

# quit_editor: Q opens the Quit question and Y answers it (a Y typed before the question
# shows is still read by it); the editor must end, with status 0.
quit_editor() {
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null
  xdotool key q y
  wait_until 20 ended || fail "pixmora did not end after Q, Y"
  wait "$PIXMORA_PID"
  local status=$?
  ((status == 0)) || fail "pixmora ended with exit status $status, not 0"
}
