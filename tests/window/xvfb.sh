# Sourced by the window tests. start_xvfb OUTDIR SCREEN [XVFB_ARG...] starts Xvfb with
# one screen of SCREEN (WxHxDEPTH) on a display it picks itself, writes its messages to
# OUTDIR/xvfb.log, sets XVFB_PID and points DISPLAY at it; false when it did not start.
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
