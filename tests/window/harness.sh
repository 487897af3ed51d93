# shellcheck shell=bash
# Sourced by the window tests: what each of them begins with. They set PIXMORA (the
# program) and OUT (their output folder) first.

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
  for _ in $(seq 100); do
    [[ -s $out/display ]] && break
    kill -0 "$XVFB_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  [[ -s $out/display ]] || return 1
  export DISPLAY=":$(tr -d '[:space:]' <"$out/display")"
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

# start_pixmora [VAR=VALUE...]: the program, with these in its environment and its
# output in OUT/pixmora.log (PIXMORA_PID, killed at the end), and its window (WINDOW).
start_pixmora() {
  env "$@" "$PIXMORA" >"$OUT/pixmora.log" 2>&1 &
  PIXMORA_PID=$!
  PIDS+=("$PIXMORA_PID")
  WINDOW=$(timeout 15 xdotool search --sync --name '^Pixmora$' 2>/dev/null | head -n 1)
  [[ -n $WINDOW ]] || fail "timed out waiting for the Pixmora window"
}

# Until the program's trace (PIXMORA_TRACE_FIRST_PRESENT=1) says it showed a picture.
wait_for_first_picture() {
  for _ in $(seq 100); do
    grep -q 'first picture' "$OUT/pixmora.log" && break
    kill -0 "$PIXMORA_PID" 2>/dev/null || fail "pixmora ended before it showed a picture"
    sleep 0.1
  done
  grep -q 'first picture' "$OUT/pixmora.log" || fail "timed out waiting for the first picture"
}

# Until the window manager has given WINDOW the focus.
focus_window() {
  for _ in $(seq 100); do
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$WINDOW" ]] && break
    sleep 0.1
  done
}
