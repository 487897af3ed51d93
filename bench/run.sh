#!/usr/bin/env bash
# Pixmora's performance figures, each printed as min / median / max over RUNS runs
# (default 5) with its target and, where it has one, its paired floor; a figure whose
# spread passes a tenth of its median is marked "noisy". Not a timed test: run it by
# hand on a quiet machine.   [RUNS=N] [WINDOW_ONLY=1] bench/run.sh [BUILD_DIR]
# (default build/release; WINDOW_ONLY=1 stops after the window's figures, (a) and (b))
#  (a) CPU of pixmora under Xvfb (the scheduler's nanoseconds from
#      /proc/PID/task/*/schedstat): the intro screen, idle in the main loop, with the
#      pointer moving over the edit window (about 120 movements a second, as a mouse
#      sends them), the window unmapped (and its wake-ups a second), and waiting in the
#      Quit prompt; idle and the pointer's movement are paired with their floor, a bare
#      X client that shows as many small pictures a second as the main loop does
#      (bench/x_floor.c), in rounds taken in turn (editor, floor, editor, floor ...),
#      and the ratio is the median of the rounds' ratios, with their spread: on a
#      virtual machine every wake-up and message to the X server costs far more than
#      the program's own work, and that cost drifts from one second to the next
#  (b) start to first picture: by the program's own trace, and as an X client that
#      reads the window's pixels sees it (bench/first_picture.c), in turn with a bare
#      Xlib window's first picture of the same size (x_floor --first), and their ratio
#      round by round; the waits for the X server before it (strace); peak resident
#      memory (VmHWM), each beside the bare window's
#  (c) pixmora-replay: the CPU of an arrow key (100,000 of them)
#  (d) the storage commands in pixmora-replay: CPU per page switch, per Put, per Get
#      and Put back
#  (e) the drawing tools in pixmora-replay: CPU per boundary fill and per pattern fill of
#      the whole 48x32 frame, and per stamp of a 48x32 block; and the onion skin
#      (bench/onion_bench.cpp, median of 2,000): CPU of rebuilding the edit window of a
#      48x32 frame and of one dot-mode plot with it on, its reference on the page shown
#      and on a stored page, beside the same with it off
#      Each replay figure is the CPU of N uses less that of N times the same keys
#      without the work, per use; the scripts are first checked to end where they
#      should (compared as screen dumps: no dialog left open, the work done)
#  (f) inputs a second of each byte-level fuzz target under ASan on one core, 10 s each,
#      when the fuzz build exists (FUZZ_BUILD, default build/fuzz)
#  (g) the undo history: CPU of recording and of undoing the largest step, Wipe All Pages
#      over six pages full of pixels (bench/history_bench.cpp, median of 200), and
#      pixmora's peak resident memory with the history full (100 Inverse Images of the
#      whole frame, each step about 58 KB, fill the 4 MB)
#  (h) frame sets and animation: the CPU of loading an 84-frame 48x32 set sequentially
#      and placing it on the pages in pixmora-replay, headless playback frames a second
#      at rate 100, and in the window the peak memory with that set loaded, the CPU of
#      playback at rate 75 and the pictures a second at rate 100 (writes to the X
#      connection counted by strace) of one frame and of two different frames, with the
#      gaps between the pictures
#  (k) the session journal: the CPU it adds to recording a plot (and that against the
#      plot step's own work) and Wipe All Pages over six full pages, a one-pixel plot's
#      record, its size after 10,000 plots, and the time to restore a journal of a full
#      288-frame snapshot and 100 steps (bench/journal_bench.cpp)
#  (i) pixmora-convert: an 84-frame 48x32 set to a PNG sheet and the sheet back to the
#      set's two files (CPU and wall time of each run of the program); the same set
#      to an animated GIF, and the size of the GIF of an 84-frame 48x32 set in which a
#      4x4 block moves, with the largest rectangle its frames after the first store
#  (j) pixmora-convert refusing hostile PNGs, each at the cost its answer needs: 63
#      bytes of PNG whose text chunk declares 2,000,000,000 bytes; a 16x16 picture whose
#      image data inflates to 2 GB (a 2 MB file, bench/hostile_pngs.py); a 4096x4096
#      picture that no 48x32 cell divides (set refuses it from its header); a 1 GB file
#      of zeros (refused on its first 8 bytes): wall time and peak resident memory of
#      each run (GNU time)
#  (l) pixmora-convert thumbnail as a file manager runs it, once a file: a 48x32 frame
#      and the 84-frame set of (i) at 128 pixels, CPU and wall time of each run and its
#      peak resident memory (GNU time)
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(realpath -m "${1:-$ROOT/build/release}")
FUZZ_BUILD=$(realpath -m "${FUZZ_BUILD:-$ROOT/build/fuzz}")  # before the bench moves to its folder
PIXMORA=$BUILD/pixmora
REPLAY=$BUILD/pixmora-replay
HISTORY_BENCH=$BUILD/pixmora-history-bench
ONION_BENCH=$BUILD/pixmora-onion-bench
JOURNAL_BENCH=$BUILD/pixmora-journal-bench
CONVERT=$BUILD/pixmora-convert
if [[ ! -x $PIXMORA || ! -x $REPLAY || ! -x $HISTORY_BENCH || ! -x $ONION_BENCH || ! -x $JOURNAL_BENCH || ! -x $CONVERT ]]; then
  bash "$ROOT/scripts/build.sh" "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
fi
for tool in Xvfb xdotool awk cc; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (bash scripts/setup.sh)" >&2; exit 1; }
done

WORK=$(mktemp -d /tmp/pixmora-bench.XXXXXX)
XVFB_PID=""
APP_PID=""
cleanup() {
  [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# The editor runs in an empty folder: it finds PMAUX.PM beside itself. Its session
# journals stay in the bench folder: a killed run's journal would be offered at the
# next start, and the user's own are not to be touched.
cd "$WORK" || exit 1
export XDG_STATE_HOME="$WORK/state"

# Every figure is measured RUNS times (paired with its floor where it has one, the two
# taken in turn) and printed as min / median / max; quote the median. A figure whose
# spread (max - min) is more than a tenth of its median is marked "noisy": rerun it on
# a quieter machine.
RUNS=${RUNS:-5}
stats() {  # numbers... -> "min median max" (n/a when any is n/a)
  printf '%s\n' "$@" | sort -g | awk '$1 == "n/a" || $1 == "" { bad = 1 } { v[NR] = $1 } END {
    if (bad || NR == 0) { print "n/a n/a n/a"; exit }
    printf "%s %s %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}
noisy() {  # "min median max" -> " noisy" when the spread passes a tenth of the median
  awk '$1 != "n/a" && $1 != "-" && ($3 - $1) > ($2 < 0 ? -$2 : $2) / 10 { printf " noisy" }' <<<"$1"
}
report() {  # name "min median max" unit target [floor]
  local m=($2)
  printf '%-50s %9s %9s %9s %-5s (target %s%s)%s\n' "$1" "${m[0]}" "${m[1]}" "${m[2]}" "$3" "$4" \
    "${5:+; $5}" "$(noisy "$2")"
}
ratio() {  # a b -> a / b
  awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a" || b <= 0) print "n/a"; else printf "%.2f", a / b }'
}
# Processor time of every thread of a process in nanoseconds (the scheduler's own
# account, not whole clock ticks), and its context switches: one per sleep and wake-up.
cpu_ns() {
  local sum=0 t
  for f in /proc/"$1"/task/*/schedstat; do read -r t _ <"$f" && sum=$((sum + t)); done
  echo "$sum"
}
wakeups() {
  local sum=0 n
  for f in /proc/"$1"/task/*/status; do
    n=$(awk '/ctxt_switches/ { s += $2 } END { print s + 0 }' "$f" 2>/dev/null)
    sum=$((sum + ${n:-0}))
  done
  echo "$sum"
}
# CPU in percent of one core over SECONDS; the wake-ups a second go to $WORK/wakes.
cpu_percent_over() {  # pid seconds
  local a b w0 w1
  a=$(cpu_ns "$1")
  w0=$(wakeups "$1")
  sleep "$2"
  b=$(cpu_ns "$1")
  w1=$(wakeups "$1")
  echo $(( (w1 - w0) / $2 )) >"$WORK/wakes"
  awk -v d=$((b - a)) -v s="$2" 'BEGIN { printf "%.3f", d / 1e7 / s }'
}
echo "Pixmora benchmark ($(nproc) cores; $BUILD; $RUNS runs a figure: min / median / max)"
echo

# --- the window -------------------------------------------------------------------
exec {FD}>"$WORK/display"
Xvfb -displayfd "$FD" -screen 0 1600x1200x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec {FD}>&-
for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.1; done
[[ -s $WORK/display ]] || { echo "bench: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$WORK/display")"
cc -O2 -o "$WORK/x_floor" "$ROOT/bench/x_floor.c" -lX11 2>"$WORK/cc.log" &&
  cc -O2 -o "$WORK/first_picture" "$ROOT/bench/first_picture.c" -lX11 2>>"$WORK/cc.log" ||
  { echo "bench: cannot build bench/x_floor.c and bench/first_picture.c (libx11-dev missing?)" >&2; exit 1; }

# Starts pixmora and waits for its first picture; sets APP_PID and START_MS (the time
# from the start to the first picture, from the program's own trace line).
start_pixmora() {
  local log=$WORK/pixmora.log
  : >"$log"
  rm -rf "$XDG_STATE_HOME"  # a killed run's journal would be offered back at the start
  local t0
  t0=${EPOCHREALTIME/./}  # microseconds, read without starting a process
  PIXMORA_TRACE_FIRST_PRESENT=1 "$PIXMORA" >"$log" 2>&1 &
  APP_PID=$!
  for _ in $(seq 200); do grep -q 'first picture at' "$log" && break; sleep 0.02; done
  START_MS=$(awk -v t0="$t0" '/first picture at/ { split($NF, p, "."); printf "%.1f", ((p[1] - int(t0 / 1e6)) * 1e6 + p[2] / 1e3 - t0 % 1e6) / 1e3 }' "$log")
  [[ -n $START_MS ]] || { echo "bench: pixmora showed no picture" >&2; exit 1; }
}
# The figures of a window that is gone would be zeros: the bench stops, with the end of
# the editor's own output.
check_alive() {
  kill -0 "$APP_PID" 2>/dev/null && return
  echo "bench: pixmora ended before its figures were taken; its last words:" >&2
  tail -n 5 "$WORK/pixmora.log" >&2
  exit 1
}
stop_pixmora() { kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=""; }
find_window() {
  WINDOW=$(timeout 10 xdotool search --sync --name '^Pixmora$' | head -n 1)
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null
}
# One round of the editor's CPU against its floor, the bare X client (bench/x_floor.c)
# showing PICTURES a second, the editor's pictures a second: first the editor over the
# time COMMAND runs (default: sleep SECONDS), then the floor over the same COMMAND (the
# editor waiting meanwhile, as it does between the rounds). Rounds taken in turn (editor, floor, editor, floor ...) give the
# ratio round by round, so that the drift of a virtual machine's costs from one second
# to the next is alike for both sides of a round. The floor's small window sits in the
# screen's corner, outside the editor's. Prints "editor floor" in percent of one core.
paired_percent() {  # seconds pictures [command...]
  local seconds=$1 pictures=$2 pid a b f g t0 t1 t2 t3
  shift 2
  check_alive
  a=$(cpu_ns "$APP_PID") t0=$(date +%s%N)
  if (($#)); then "$@"; else sleep "$seconds"; fi
  b=$(cpu_ns "$APP_PID") t1=$(date +%s%N)
  "$WORK/x_floor" 1000 "$pictures" >/dev/null 2>&1 &
  pid=$!
  sleep 0.5  # its window is up
  f=$(cpu_ns "$pid") t2=$(date +%s%N)
  if (($#)); then "$@"; else sleep "$seconds"; fi
  g=$(cpu_ns "$pid") t3=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null
  check_alive
  awk -v d=$((b - a)) -v e=$((g - f)) -v ns=$((t1 - t0)) -v ms=$((t3 - t2)) \
    'BEGIN { printf "%.3f %.3f", 100 * d / ns, 100 * e / ms }'
}
# xdotool moves the pointer over the edit window, 1,250 times 8 ms apart.
move_pointer() {
  local args=()
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  for i in $(seq 1250); do
    args+=(mousemove $((X + 20 + (i * 7) % 540)) $((Y + 20 + (i * 3) % 500)) sleep 0.008)
  done
  xdotool "${args[@]}"
}
# Pictures a second the window gets: each is one write to the X connection (writev),
# counted by strace over SECONDS; "n/a" without strace. The times of the writes stay
# in $WORK/strace.log for picture_gaps.
pictures_a_second() {  # seconds
  command -v strace >/dev/null || { echo "n/a"; return; }
  timeout -s INT "$1" strace -f -ttt -e trace=writev -p "$APP_PID" -o "$WORK/strace.log" >/dev/null 2>&1
  awk -v s="$1" '/writev\(/ { n++ } END { printf "%.0f", n / s }' "$WORK/strace.log"
}
# The gaps between the pictures pictures_a_second counted, in ms: "min median max".
picture_gaps() {
  [[ -s $WORK/strace.log ]] || { echo "n/a n/a n/a"; return; }
  awk '/writev\(/ { t = $2; if (p) printf "%.2f\n", (t - p) * 1000; p = t }' "$WORK/strace.log" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a n/a n/a"; else print v[1], v[int((NR + 1) / 2)], v[NR] }'
}

start_pixmora
find_window
eval "$(xdotool getwindowgeometry --shell "$WINDOW" 2>/dev/null)"
FIRST_SIZE=("${WIDTH:-1280}" "${HEIGHT:-960}")  # the window's first size, for (b)'s floor
sleep 1
INTRO=()
for _ in $(seq "$RUNS"); do INTRO+=("$(cpu_percent_over "$APP_PID" 2)"); done
report "(a) CPU, the intro screen animating, %" "$(stats "${INTRO[@]}")" "%" "< 1% of one core"
xdotool key space  # past the intro screen
sleep 2
if ! kill -0 "$APP_PID" 2>/dev/null; then
  echo "bench: pixmora ended at the intro screen (is PMAUX.PM missing?)" >&2
  exit 1
fi
# Idle against its floor, round by round: the bare client shows as many pictures a
# second as the main loop does (counted first, at least the 2 a second it can show).
PICTURES=$(pictures_a_second 4)
[[ $PICTURES =~ ^[0-9]+$ ]] || PICTURES=$(cpu_percent_over "$APP_PID" 4 >/dev/null; cat "$WORK/wakes")
FLOOR_RATE=$(( PICTURES < 2 ? 2 : PICTURES ))
cpu_percent_over "$APP_PID" 4 >/dev/null
WAKES=$(cat "$WORK/wakes")
IDLE=() FLOOR=() IDLE_RATIO=()
for _ in $(seq "$RUNS"); do
  read -r idle floor <<<"$(paired_percent 4 "$FLOOR_RATE")"
  IDLE+=("$idle") FLOOR+=("$floor") IDLE_RATIO+=("$(ratio "$idle" "$floor")")
done
report "(a) CPU, idle in the main loop, 4 s" "$(stats "${IDLE[@]}")" "%" "< 0.3% of one core" "wake-ups/s $WAKES"
report "(a) floor: a bare X client, as many pictures/s" "$(stats "${FLOOR[@]}")" "%" "none; $FLOOR_RATE pictures/s, in turn"
report "(a) idle / floor, round by round" "$(stats "${IDLE_RATIO[@]}")" "x" "<= 1.15"
report "(a) pictures a second, idle" "$(stats "$PICTURES")" "/s" "none; the cursor's blink"
# The pointer's movement against its floor, round by round, the same movement going
# on in the floor's rounds (the X server and xdotool as busy as in the editor's).
MOVING=() MOVING_RATIO=()
for _ in $(seq "$RUNS"); do
  read -r moving floor <<<"$(paired_percent 10 "$FLOOR_RATE" move_pointer)"
  MOVING+=("$moving") MOVING_RATIO+=("$(ratio "$moving" "$floor")")
done
report "(a) CPU, pointer moving over the edit window" "$(stats "${MOVING[@]}")" "%" "< 1% of one core"
report "(a) pointer moving / its floor, round by round" "$(stats "${MOVING_RATIO[@]}")" "x" "<= 1.25"
# Minimised or unmapped: nothing to show, about one wake-up a second.
xdotool windowunmap "$WINDOW"
sleep 1
HIDDEN=() HIDDEN_WAKES=()
for _ in $(seq "$RUNS"); do
  HIDDEN+=("$(cpu_percent_over "$APP_PID" 4)")
  HIDDEN_WAKES+=("$(cat "$WORK/wakes")")
done
report "(a) CPU, window unmapped, 4 s" "$(stats "${HIDDEN[@]}")" "%" "< 0.05% of one core"
report "(a) wake-ups a second, window unmapped" "$(stats "${HIDDEN_WAKES[@]}")" "/s" "<= 2"
xdotool windowmap --sync "$WINDOW" 2>/dev/null
find_window
sleep 1
xdotool key q
sleep 1
PROMPT=()
for _ in $(seq "$RUNS"); do PROMPT+=("$(cpu_percent_over "$APP_PID" 2)"); done
report "(a) CPU, waiting in the Quit prompt, 2 s" "$(stats "${PROMPT[@]}")" "%" "< 0.5% of one core"
HWM=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status")
xdotool key y
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
stop_pixmora

# (b) The first picture, by the program's own trace and as an X client sees it, in turn
# with a bare Xlib window of the same size (x_floor --first W H), the floor under both,
# and the ratio round by round; the peak memory after the start beside the bare
# window's; the waits for the X server before the first picture (strace: each poll of
# the connection for a reply or an event that blocked, up to the trace line that says
# the picture's first pixels are on their way, and up to its end), beside the bare
# window's up to its first fill.
STARTS=() SEEN=() BARE=() FIRST_RATIO=() HWMS=("$HWM") BARE_HWMS=()
for _ in $(seq $((2 * RUNS + 1))); do
  sleep 0.3  # the X server has finished with the last client
  start_pixmora
  STARTS+=("$START_MS")
  sleep 0.5
  HWMS+=("$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status")")
  stop_pixmora
  sleep 0.3
  rm -rf "$XDG_STATE_HOME"
  seen=$("$WORK/first_picture" "$PIXMORA" 2>/dev/null || echo n/a)
  sleep 0.3
  bare=$("$WORK/first_picture" "$WORK/x_floor" --first "${FIRST_SIZE[@]}" 2>/dev/null || echo n/a)
  SEEN+=("$seen") BARE+=("$bare") FIRST_RATIO+=("$(ratio "$seen" "$bare")")
done
"$WORK/x_floor" --first "${FIRST_SIZE[@]}" 2>/dev/null &
BARE_PID=$!
sleep 0.5
BARE_HWMS+=("$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$BARE_PID/status")")
kill "$BARE_PID"
wait "$BARE_PID" 2>/dev/null
# Waits for the X server in an strace log up to the real time of the trace line WHAT.
waits_before() {  # strace-log program-log what
  local t
  t=$(awk -v what="$3" 'index($0, "first picture " what " ") { print $NF; exit }' "$2")
  [[ -n $t ]] || { echo "n/a"; return; }
  awk -v t="$t" '$2 + 0 < t + 0 && /poll\(/ && /events=POLLIN\}/ { n++ } END { print n + 0 }' "$1"
}
ROUND_TRIPS=() ROUND_TRIPS_WHOLE=() BARE_TRIPS=()
if command -v strace >/dev/null; then
  for _ in $(seq "$RUNS"); do
    rm -rf "$XDG_STATE_HOME"
    PIXMORA_TRACE_FIRST_PRESENT=1 timeout -s TERM 2 strace -f -ttt -o "$WORK/first.strace" "$PIXMORA" \
      >/dev/null 2>"$WORK/first.log"
    ROUND_TRIPS+=("$(waits_before "$WORK/first.strace" "$WORK/first.log" "begins at")")
    ROUND_TRIPS_WHOLE+=("$(waits_before "$WORK/first.strace" "$WORK/first.log" at)")
    timeout -s TERM 1 strace -f -ttt -o "$WORK/bare.strace" "$WORK/x_floor" --first "${FIRST_SIZE[@]}" \
      >/dev/null 2>"$WORK/bare.log"
    BARE_TRIPS+=("$(waits_before "$WORK/bare.strace" "$WORK/bare.log" at)")
  done
fi
report "(b) start to first picture (own trace)" "$(stats "${STARTS[@]}")" "ms" "<= 22 ms"
report "(b) start to first picture seen by an X client" "$(stats "${SEEN[@]}")" "ms" "<= 22 ms"
report "(b) floor: a bare Xlib window's first picture" "$(stats "${BARE[@]}")" "ms" "none; ${FIRST_SIZE[0]}x${FIRST_SIZE[1]}, in turn"
report "(b) first picture / floor, round by round" "$(stats "${FIRST_RATIO[@]}")" "x" "<= 2"
report "(b) waits for the X server before it (strace)" "$(stats "${ROUND_TRIPS[@]}")" "" "<= 10"
report "(b) ... up to the first picture's end" "$(stats "${ROUND_TRIPS_WHOLE[@]}")" "" "none"
report "(b) floor: a bare window's waits before its picture" "$(stats "${BARE_TRIPS[@]}")" "" "none; the floor"
report "(b) peak resident memory (VmHWM)" "$(stats "${HWMS[@]}")" "MB" "<= 9.8 MB"
report "(b) floor: a bare Xlib window's peak memory" "$(stats "${BARE_HWMS[@]}")" "MB" "none; the floor"

# WINDOW_ONLY=1: the window's figures only.
[[ ${WINDOW_ONLY:-} == 1 ]] && exit 0

# --- pixmora-replay ----------------------------------------------------------------
# A script: the intro's Space, the setup lines (one argument, \n between lines), then
# COUNT times the lines.
make_script() {  # file count setup line...
  local file=$1 count=$2 setup=$3
  shift 3
  { echo "key Space"; printf '%b' "$setup"
    for ((i = 0; i < count; ++i)); do printf '%s\n' "$@"; done
  } >"$file"
}
# CPU seconds (user + system) of one replay run, its end dumped to DUMP; "n/a" when the
# script did not run through to its end.
replay_cpu() {  # script dump
  local out
  out=$( { TIMEFORMAT='%3U %3S'; time "$REPLAY" --dump "$2" "$1" >"$WORK/replay.out" 2>&1; } 2>&1 )
  if ! grep -q 'script ended' "$WORK/replay.out"; then echo "n/a"; return; fi
  awk '{ printf "%.3f", $1 + $2 }' <<<"$out"
}
# A command's cost: the CPU of COUNT uses less that of COUNT times the base lines (the
# same keys without the work), per use, in RUNS pairs taken in turn. First the scripts
# are checked to end where they should: PERIOD uses and twice as many end in the same
# screen (nothing left open, no dialog waiting), one use ends apart from one base
# (the work was done; not checked with SAME set), and every timed run ends as PERIOD
# uses do (COUNT is a multiple of PERIOD; PERIOD 0: a use never ends where the last
# did, and only the change is checked).
per_use() {  # name count period setup "op lines" "base lines" [same]
  local name=$1 count=$2 period=$3 setup=$4 op base figures=() n a b OP_CHECK=""
  IFS=$'\n' read -r -d '' -a op <<<"$5"
  IFS=$'\n' read -r -d '' -a base <<<"$6"
  local counts=(1)
  (( period > 0 )) && counts+=("$period" $((2 * period)))
  for n in "${counts[@]}"; do
    make_script "$WORK/$name-op$n.txt" "$n" "$setup" "${op[@]}"
    [[ $(replay_cpu "$WORK/$name-op$n.txt" "$WORK/$name-op$n.dump") == n/a ]] && OP_CHECK="the script did not run through"
  done
  make_script "$WORK/$name-base1.txt" 1 "$setup" "${base[@]}"
  replay_cpu "$WORK/$name-base1.txt" "$WORK/$name-base1.dump" >/dev/null
  if (( period > 0 )) && ! cmp -s "$WORK/$name-op$period.dump" "$WORK/$name-op$((2 * period)).dump"; then
    OP_CHECK="$period and $((2 * period)) uses end apart"
  fi
  [[ -z ${7:-} ]] && cmp -s "$WORK/$name-op1.dump" "$WORK/$name-base1.dump" && OP_CHECK="a use changes nothing"
  if [[ -n $OP_CHECK ]]; then echo "$OP_CHECK" >"$WORK/check"; echo "n/a n/a n/a"; return; fi
  make_script "$WORK/$name-op.txt" "$count" "$setup" "${op[@]}"
  make_script "$WORK/$name-base.txt" "$count" "$setup" "${base[@]}"
  for _ in $(seq "$RUNS"); do
    a=$(replay_cpu "$WORK/$name-op.txt" "$WORK/$name-op.dump")
    b=$(replay_cpu "$WORK/$name-base.txt" "$WORK/$name-base.dump")
    if (( period > 0 )) && ! cmp -s "$WORK/$name-op.dump" "$WORK/$name-op$period.dump"; then
      OP_CHECK="the timed run ended elsewhere"
    fi
    figures+=("$(awk -v a="$a" -v b="$b" -v n="$count" 'BEGIN { if (a == "n/a" || b == "n/a") print "n/a"; else printf "%.4f", 1000 * (a - b) / n }')")
  done
  echo "$OP_CHECK" >"$WORK/check"
  stats "${figures[@]}"
}
report_use() {  # label "min median max" unit target (the check's verdict from per_use)
  local check
  check=$(cat "$WORK/check" 2>/dev/null)
  report "$1" "$2" "$3" "$4" "${check:+FAILED CHECK: $check}"
  rm -f "$WORK/check"
}
# The value of KEY in a bench program's "key value" lines; "n/a" when it has none.
figure_in() {  # lines key
  awk -v k="$2" '$1 == k { print $2; found = 1 } END { if (!found) print "n/a" }' <<<"$1"
}
report1() {  # name value unit target: a figure measured once (or a median from elsewhere)
  report "$1" "- $2 -" "$3" "$4"
}
scaled() {  # "min median max" factor
  awk -v f="$2" '{ for (i = 1; i <= 3; ++i) $i = ($i == "n/a") ? $i : sprintf("%.2f", $i * f); print }' <<<"$1"
}

# (c) An arrow key: 100,000 of them (each cycle of four ends where it began) against as
# many script lines that read nothing, in microseconds.
IDLE4=$'idle 0\nidle 0\nidle 0\nidle 0'
ARROWS=$(per_use arrows 25000 1 '' $'key Right\nkey Down\nkey Left\nkey Up' "$IDLE4" same)
report_use "(c) pixmora-replay, an arrow key, CPU" "$(scaled "$ARROWS" 250)" "us" "< 3 us (about 2)"

# (d) The storage commands, against keys that run no command. A page switch comes back
# to page 1 after six. Put moves the frame (colour 9, then 15: each use inverts the
# empty frame after it) into slot 1; Get takes slot 1's frame out again and Put puts it
# back, so that the next Get finds it (the two together: the slot ends as it began).
TAB=$(per_use tabs 3000 6 '' 'key Tab' 'key `')
report_use "(d) page switch ([Tab]), CPU each" "$TAB" "ms" "< 1 ms"
FILL9='key >\nkey >\nkey f\nkey <\nkey Enter\nkey >\nkey Enter\nkey Enter\n'  # the frame in colour 9
PUT=$(per_use puts 4000 2 "$FILL9" $'key p\nkey Enter\nkey z\nkey 7' $'key `\nkey `\nkey z\nkey 7')
report_use "(d) Put of a 48x32 frame, CPU each" "$PUT" "ms" "< 1 ms"
GET=$(per_use gets 4000 1 "${FILL9}key p\nkey Enter\n" $'key g\nkey Enter\nkey p\nkey Enter' $'key `\nkey `\nkey `\nkey `' same)
report_use "(d) Get of a 48x32 frame and its Put back, CPU" "$GET" "ms" "< 2 ms"

# (e) The drawing tools, against the same keys with Esc at the tool's last pick (for
# the stamp, a key that stamps nothing): the fill or stamp itself with the edit window
# rebuilt after it. Fill colour 9 up to colour 10 from the cursor, then Inverse Image:
# the next fill finds colour 6 everywhere and paints the whole frame again.
FILL="key f"$'\n'"key <"$'\n'"key Enter"$'\n'"key >"$'\n'"key Enter"
FILLS=$(per_use fills 2000 1 'key >\nkey >\n' "$FILL"$'\nkey Enter\nkey z\nkey 7' "$FILL"$'\nkey Esc\nkey z\nkey 7')
report_use "(e) boundary fill of the 48x32 frame, CPU" "$FILLS" "ms" "< 0.5 ms"
# A pattern of one colour-10 pixel (not saved to disk), stop colour 11, then Inverse
# Image: the frame holds colours 15 and 5, so every pixel takes its tile colour again.
PATTERN=$'key z\nkey a\nkey 1\nkey <\nkey Enter\nkey Esc\nkey n\nkey >\nkey Enter'
PATTERNS=$(per_use patterns 2000 1 'key >\nkey >\nkey >\n' "$PATTERN"$'\nkey Enter\nkey z\nkey 7' "$PATTERN"$'\nkey Esc\nkey z\nkey 7')
report_use "(e) pattern fill of the 48x32 frame, CPU" "$PATTERNS" "ms" "< 0.5 ms"
# The frame filled with colour 9, copied whole from (1,1) to (48,32), then stamped at
# (1,1) over itself.
STAMP_SETUP='key >\nkey >\nkey f\nkey <\nkey Enter\nkey >\nkey Enter\nkey Enter\nkey z\nkey d\nkey Enter\nkey Left\nkey Up\nkey Enter\n'
STAMPS=$(per_use stamps 4000 1 "$STAMP_SETUP" 'key Enter' 'key `' same)
report_use "(e) stamp of a 48x32 block, CPU" "$STAMPS" "ms" "< 0.5 ms"
# The onion skin: half the active frame's pixels and half the reference's colour 0.
ONION=$("$ONION_BENCH" 2>/dev/null)
report1 "(e) edit window rebuilt, onion skin on, CPU" "$(figure_in "$ONION" rebuild_on_ms)" "ms" \
  "< 0.2 ms  [reference stored: $(figure_in "$ONION" rebuild_stored_ms) ms, off: $(figure_in "$ONION" rebuild_off_ms) ms]"
report1 "(e) dot-mode plot, onion skin on, CPU" "$(figure_in "$ONION" plot_on_us)" "us" \
  "< 20 us  [reference stored: $(figure_in "$ONION" plot_stored_us) us, off: $(figure_in "$ONION" plot_off_us) us]"

# --- the fuzz targets ---------------------------------------------------------------
FUZZ_LIST=$FUZZ_BUILD/tests/fuzz/fuzz_targets.txt
if [[ -f $FUZZ_LIST ]]; then
  while IFS=$'\t' read -r name kind max_len seeds; do
    [[ $kind == full && -x $FUZZ_BUILD/tests/fuzz/$name ]] || continue
    dirs=("$WORK/fuzz-$name")
    [[ -d $seeds ]] && dirs+=("$seeds")
    mkdir -p "${dirs[0]}"
    rate=$("$FUZZ_BUILD/tests/fuzz/$name" -max_total_time=10 -max_len="$max_len" -print_final_stats=1 \
      "${dirs[@]}" 2>&1 | grep -o 'average_exec_per_sec: *[0-9]*' | grep -o '[0-9]*$')
    report1 "(f) fuzz target $name" "${rate:-n/a}" "/s" ">= 50000/s"
  done <"$FUZZ_LIST"
else
  echo "(f) no fuzz build in $FUZZ_BUILD (CC=clang CXX=clang++ scripts/build.sh $FUZZ_BUILD -DPIXMORA_FUZZ=ON)"
fi
# (g) The undo history.
HISTORY=$("$HISTORY_BENCH" 2>/dev/null)
report1 "(g) record the Wipe All Pages step, CPU" "$(figure_in "$HISTORY" record_ms)" "ms" "< 0.2 ms"
report1 "(g) undo the Wipe All Pages step, CPU" "$(figure_in "$HISTORY" undo_ms)" "ms" "< 0.2 ms"
report1 "(g) redo the Wipe All Pages step, CPU" "$(figure_in "$HISTORY" redo_ms)" "ms" "< 0.2 ms"
report1 "(g) a key that changed nothing, CPU of its check" "$(figure_in "$HISTORY" unchanged_ms)" "ms" "(none; for reference)"
# The window again: each [Z] [7] inverts the whole frame, one step of the history. The
# keys go 80 ms apart, slower than the main loop takes them, so none is lost.
start_pixmora
find_window
xdotool key space
sleep 1
INVERSIONS=()
for _ in $(seq 100); do INVERSIONS+=(z 7); done
xdotool key --delay 80 "${INVERSIONS[@]}"
sleep 2
HWM_FULL=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status" 2>/dev/null)
report1 "(g) peak resident memory, history full (VmHWM)" "${HWM_FULL:-n/a}" "MB" "< 24 MB"
report1 "(g) that history: kB kept (steps kept)" "$(figure_in "$HISTORY" inversions_kb)" "kB" "<= 4096 kB  [$(figure_in "$HISTORY" inversion_steps) steps]"
stop_pixmora
# --- frame sets and animation -------------------------------------------------------
# The set: 84 empty 48x32 frames saved sequentially from slot 1 of page 1 to slot 36 of
# page 2, as WALK.PIC and WALK.SET in the bench folder.
printf 'key Space\nkey s\nkey 2\nkey Space\nkey Enter\nkey Tab\n%s\nkey Enter\nkey y\ntype WALK.PIC\nkey Enter\nkey y\nidle 3\n' \
  "$(for _ in 1 2; do printf 'key Down\n'; done; for _ in $(seq 11); do printf 'key Right\n'; done)" >"$WORK/make_set.txt"
"$REPLAY" "$WORK/make_set.txt" >"$WORK/replay.out" 2>&1
if [[ $(stat -c %s WALK.PIC 2>/dev/null) == 64855 ]]; then
  # Each load picks WALK.PIC, answers the load question and starts at slot 1 of the
  # page shown; the base run answers No to the question, so only the reading, the
  # checks and the placing of the 84 frames differ.
  LOAD=$'key l\nkey 2\nkey y\nidle 3\ntype WALK.PIC\nkey Enter'
  # Each load ends on a page of its own (the next starts at the page shown): period 0.
  LOADS=$(per_use loads 300 0 '' "$LOAD"$'\nkey y\nidle 3\nkey Enter\nidle 3' "$LOAD"$'\nkey n\nidle 3\nkey `\nidle 3')
  report_use "(h) sequential load of 84 frames of 48x32, CPU" "$LOADS" "ms" "< 5 ms"
else
  echo "(h) the 84-frame set could not be made: $(tail -n 1 "$WORK/replay.out")"
fi
# Playback at rate 100 (75 raised by 25) of one chosen frame: each input read that finds
# nothing is one frame shown; the base run stops at once.
FRAMES=200000
play_script() {  # file idles
  { echo "key Space"; echo "key a"; echo "key Enter"; echo "key Esc"
    for _ in $(seq 25); do echo "key >"; done
    echo "idle $2"; echo "key Esc"; echo "key n"; echo "idle 3"
  } >"$1"
}
play_script "$WORK/play.txt" "$FRAMES"
play_script "$WORK/play_base.txt" 0
PLAYS=()
for _ in $(seq "$RUNS"); do
  PLAY=$(replay_cpu "$WORK/play.txt" "$WORK/play.dump")
  PLAY_BASE=$(replay_cpu "$WORK/play_base.txt" "$WORK/play_base.dump")
  # Both end with the active frame back and no question open.
  cmp -s "$WORK/play.dump" "$WORK/play_base.dump" || PLAY="n/a"
  PLAYS+=("$(awk -v a="$PLAY" -v b="$PLAY_BASE" -v n="$FRAMES" 'BEGIN { if (a == "n/a" || b == "n/a" || a <= b) print "n/a"; else printf "%.0f", n / (a - b) }')")
done
report "(h) headless playback at rate 100" "$(stats "${PLAYS[@]}")" "/s" ">= 5000 frames/s"
if [[ -f WALK.PIC ]]; then
  sleep 0.5
  start_pixmora
  find_window
  xdotool key space
  sleep 1
  xdotool key --delay 150 l 2 y
  sleep 0.5
  xdotool type --delay 50 WALK.PIC
  xdotool key --delay 150 Return y
  sleep 0.5
  xdotool key Return  # slot 1
  sleep 1
  report1 "(h) peak memory with an 84-frame set loaded" \
    "$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status")" "MB" "< 20 MB"
  xdotool key --delay 150 a Return Escape  # one frame chosen: playback at rate 75
  sleep 1
  PLAY75=()
  for _ in $(seq "$RUNS"); do PLAY75+=("$(cpu_percent_over "$APP_PID" 2)"); done
  report "(h) CPU, window playback at rate 75, 2 s" "$(stats "${PLAY75[@]}")" "%" "< 1% of one core"
  # At rate 100 the one frame is drawn again each display refresh: identical, it is
  # not sent again (the pictures left are the cursor's and the rate's).
  for _ in $(seq 25); do xdotool key greater; sleep 0.05; done
  sleep 1
  report1 "(h) pictures a second, rate 100, one frame" "$(pictures_a_second 4)" "/s" "none sent again; <= 60"
  # Two frames that differ (slot 2 gets the frame filled with colour 9): each frame is
  # a picture, one a display refresh (Xvfb's 60 Hz): 60 a second, 16.7 ms apart.
  xdotool key --delay 150 Escape n
  xdotool key --delay 120 greater greater f less Return greater Return Return
  xdotool key --delay 150 p Right Return a Return Right Return Escape
  sleep 1
  # One rate key a frame is taken (a frame lasts 375 ms at 75), and the keyboard holds 15.
  for _ in $(seq 12); do xdotool key greater; done
  sleep 5
  for _ in $(seq 14); do xdotool key greater; done
  sleep 3
  report1 "(h) pictures a second, rate 100, two frames" "$(pictures_a_second 4)" "/s" "one a refresh: 60"
  report "(h) gaps between those pictures" "$(picture_gaps)" "ms" "one refresh, 16.7 ms, evenly"
  xdotool key --delay 150 Escape n q y
  for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  stop_pixmora
fi

# --- pixmora-convert ---------------------------------------------------------------
# (i) A set of 84 frames of 48x32 with random pixels (the PNG compressor's worst case),
# written byte by byte as the editor writes it: the frame file (64,848 data bytes) and
# its SET file with the default palette.
{ printf '\xfd\x00\x00\x00\x00\x50\xfd'
  for ((k = 0; k < 84; ++k)); do printf '\x30\x00\x20\x00'; head -c 768 /dev/urandom; done
} >RAND.PIC
{ printf '\xfd\x00\x00\x00\x00\x28\x00\x54\x00\x30\x00\x20\x00\x82\x01'
  for c in 0 1 2 3 4 5 20 7 56 57 58 59 60 61 62 63; do printf "\\x$(printf %02x "$c")\\x00"; done
} >RAND.SET
# CPU and wall milliseconds of one run of a command ("n/a n/a" when it failed). The
# wall time includes the flushes to disk that make each written file safe.
run_ms() {
  local out t0 t1
  t0=$(date +%s%N)
  out=$( { TIMEFORMAT='%3U %3S'; time "$@" >/dev/null 2>&1; } 2>&1 ) || { echo "n/a n/a"; return; }
  t1=$(date +%s%N)
  awk -v d=$((t1 - t0)) '{ printf "%.1f %.1f", 1000 * ($1 + $2), d / 1e6 }' <<<"$out"
}
median_of_5() {  # field (1 CPU, 2 wall) command... -> "min median max" of RUNS runs
  local field=$1 runs=()
  shift
  for _ in $(seq "$RUNS"); do runs+=("$(run_ms "$@" | awk -v f="$field" '{ print $f }')"); done
  stats "${runs[@]}"
}
TO_PNG=("$CONVERT" png RAND.PIC -o rand.png)
"${TO_PNG[@]}"
FROM_PNG=("$CONVERT" set rand.png --cell 48x32 -o BACK.PIC)
report "(i) pixmora-convert png, 84-frame set to sheet, CPU" "$(median_of_5 1 "${TO_PNG[@]}")" "ms" "< 20 ms"
report "(i) pixmora-convert set, the sheet back, CPU" "$(median_of_5 1 "${FROM_PNG[@]}")" "ms" "< 20 ms"
report "(i) png, wall (with its file's flush to disk)" "$(median_of_5 2 "${TO_PNG[@]}")" "ms" "none; the disk's"
report "(i) set, wall (with both files' flushes)" "$(median_of_5 2 "${FROM_PNG[@]}")" "ms" "none; the disk's"
if ! cmp -s RAND.PIC BACK.PIC || ! cmp -s RAND.SET BACK.SET; then
  echo "(i) the set did not come back byte for byte" >&2
fi
TO_GIF=("$CONVERT" gif RAND.PIC -o rand.gif)
report "(i) pixmora-convert gif, 84-frame set to GIF, CPU" "$(median_of_5 1 "${TO_GIF[@]}")" "ms" "< 20 ms"
# The moving block: white 4x4 on black, one step right and three down a frame (wrapping),
# each frame an image block of 48x32 whose four plane rows are alike (colour 15).
perl -e '
  binmode STDOUT;
  print pack("Cvvv", 0xFD, 0, 0, 84 * 772);
  for my $k (0 .. 83) {
    my ($bx, $by) = ($k % 45, (3 * $k) % 29);
    print pack("vv", 48, 32);
    for my $row (0 .. 31) {
      my $in = $row >= $by && $row < $by + 4;
      print pack("B48", join("", map { $in && $_ >= $bx && $_ < $bx + 4 ? 1 : 0 } 0 .. 47)) x 4;
    }
  }' >MOVE.PIC
cp RAND.SET MOVE.SET
if "$CONVERT" gif MOVE.PIC -o move.gif; then
  report1 "(i) GIF of a moving 4x4 block, 84 frames of 48x32" "$(stat -c %s move.gif)" "bytes" "< 16384"
  if command -v gifbuild >/dev/null; then  # giflib-tools: the GIF's own description
    largest=$(gifbuild -d move.gif | awk '/^image bits/ { n++; if (n > 1 && $3 * $5 > best) { best = $3 * $5; r = $3 "x" $5 } }
                                          END { print r }')
    report1 "(i) its largest rectangle stored after frame 1" "$largest" "pixels" "the block's path, not 48x32"
  fi
else
  report1 "(i) GIF of a moving 4x4 block, 84 frames of 48x32" "n/a" "bytes" "< 16384"
fi

# (j) The chunk walk refuses the chunk before libpng would allocate what it declares.
{ printf '\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\0\0\0\0\x3a\x7e\x9b\x55'
  printf '\x77\x35\x94\x00tEXtComment\0xxxxxxxxxxxxxx'; } >big-text.png
BIG_RUNS=()
for _ in 1 2 3 4 5; do
  T0=$(date +%s%N)
  "$CONVERT" frame big-text.png -o BIG.PIX 2>/dev/null
  T1=$(date +%s%N)
  BIG_RUNS+=("$(awk -v d=$((T1 - T0)) 'BEGIN { printf "%.1f", d / 1e6 }')")
done
BIG_MS=$(stats "${BIG_RUNS[@]}")
BIG_MB=n/a
if [[ -x /usr/bin/time ]]; then
  BIG_KB=$(/usr/bin/time -f '%M' "$CONVERT" frame big-text.png -o BIG.PIX 2>&1 >/dev/null | tail -n 1)
  BIG_MB=$(awk -v k="$BIG_KB" 'BEGIN { printf "%.1f", k / 1024 }')
fi
report "(j) 63-byte PNG declaring a 2 GB chunk, refused (wall)" "$BIG_MS" "ms" "< 10 ms"
report1 "(j) that run's peak resident memory" "$BIG_MB" "MB" "< 10 MB"
# The other hostile inputs, each with its run's wall time and peak resident memory.
hostile() {  # name command...
  local name=$1 runs=() t0 t1 kb=n/a
  shift
  for _ in 1 2 3 4 5; do
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    runs+=("$(awk -v d=$((t1 - t0)) 'BEGIN { printf "%.1f", d / 1e6 }')")
  done
  if [[ -x /usr/bin/time ]]; then
    kb=$(/usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1)
    kb=$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')
  fi
  report "(j) $name, refused (wall)" "$(stats "${runs[@]}")" "ms" "< 100 ms"
  report1 "(j) that run's peak resident memory" "$kb" "MB" "< 10 MB"
}
if python3 "$ROOT/bench/hostile_pngs.py" . && truncate -s 1G zeros.png; then
  hostile "16x16 PNG inflating to 2 GB (frame)" "$CONVERT" frame inflate.png -o INF.PIC
  hostile "4096x4096 PNG, set --cell 48x32" "$CONVERT" set big.png --cell 48x32 -o BIGS.PIC
  hostile "1 GB file of zeros (frame)" "$CONVERT" frame zeros.png -o ZERO.PIC
  rm -f zeros.png inflate.png big.png
fi
# (l) A thumbnail a file: a frame of random pixels and the set of (i).
{ printf '\xfd\x00\x00\x00\x00\x04\x03\x30\x00\x20\x00'; head -c 768 /dev/urandom; } >THUMB.PIC
peak_mb() {  # command... -> its peak resident memory in MB, or n/a
  [[ -x /usr/bin/time ]] || { echo n/a; return; }
  /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.1f", $1 / 1024 }'
}
# Each run is a new process, as the file manager starts it: the floor is /bin/true run
# the same way at the same time (the shell's fork and exec, and the clock reads).
for thumb in "frame:THUMB.PIC" "84-frame set:RAND.PIC"; do
  what=${thumb%%:*}
  THUMBNAIL=("$CONVERT" thumbnail "${thumb#*:}" thumb.png --size 128)
  "${THUMBNAIL[@]}" || echo "(l) no thumbnail of the $what" >&2
  FLOOR=$(median_of_5 2 /bin/true)
  report "(l) pixmora-convert thumbnail, $what, CPU" "$(median_of_5 1 "${THUMBNAIL[@]}")" "ms" "<= 5 ms"
  report "(l) thumbnail, $what, wall" "$(median_of_5 2 "${THUMBNAIL[@]}")" "ms" "<= 5 ms over the floor" \
    "floor /bin/true $(awk '{ print $2 }' <<<"$FLOOR") ms"
  report1 "(l) thumbnail, $what, peak resident memory" "$(peak_mb "${THUMBNAIL[@]}")" "MB" "<= 8 MB"
done
# (k) The session journal.
JOURNAL=$("$JOURNAL_BENCH" 2>/dev/null)
report1 "(k) the journal's record of a plot, CPU" "$(figure_in "$JOURNAL" plot_journal_ms)" "ms" "< 0.1 ms"
report1 "(k) floor: the plot step's own work, CPU, no journal" "$(figure_in "$JOURNAL" plot_key_ms)" "ms" "none"
report1 "(k) the journal's cost per plot step / its own work" "$(figure_in "$JOURNAL" plot_journal_per_key)" "x" "<= 1"
report "(k) the journal's record of a one-pixel plot (median, largest)" "- $(figure_in "$JOURNAL" plot_record_bytes) $(figure_in "$JOURNAL" plot_record_bytes_max)" "bytes" "<= 64 bytes"
report1 "(k) the journal's record of Wipe All Pages, CPU" "$(figure_in "$JOURNAL" wipe_journal_ms)" "ms" "< 1 ms"
report1 "(k) the journal after 10,000 plots" "$(figure_in "$JOURNAL" journal_10000_plots_kb)" "KB" "< 2048 KB"
report1 "(k) restore 288 full frames and 100 steps" "$(figure_in "$JOURNAL" restore_288_frames_100_steps_ms)" "ms" "< 20 ms"

echo
echo "(n/a: the script did not run through; the command's keys may have changed)"
