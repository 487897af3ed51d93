#!/usr/bin/env bash
# Pixmora's performance figures, each printed with its target. Not a timed test: run it
# by hand on a quiet machine.   bench/run.sh [BUILD_DIR]   (default build/release)
#  (a) CPU use of pixmora under Xvfb at the default window size: idle in the main loop,
#      with the pointer moving over the edit window (about 120 movements a second, as a
#      mouse sends them), and waiting in the Quit prompt (utime+stime from
#      /proc/PID/stat over 10 s); for scale, the CPU of a bare X client that shows as
#      many pictures as the idle main loop (the cursor's blink: 50 a second) and does
#      nothing else (bench/x_floor.c): on a virtual machine every wake-up and message to
#      the X server costs far more than the program's own work
#  (b) start to first picture (median of 5): by the program's own trace, and as an X
#      client that reads the window's pixels sees it (bench/first_picture.c); peak
#      resident memory (VmHWM)
#  (c) pixmora-replay running 2,000 arrow-key presses
#  (d) the storage commands in pixmora-replay: CPU per page switch, per Get and per Put
#  (e) the drawing tools in pixmora-replay: CPU per boundary fill and per pattern fill of
#      the whole empty 48x32 frame, and per stamp of a 48x32 block; and the onion skin
#      (bench/onion_bench.cpp, median of 2,000): CPU of rebuilding the edit window of a
#      48x32 frame and of one dot-mode plot with it on, its reference on the page shown
#      and on a stored page, beside the same with it off
#  (f) inputs a second of each byte-level fuzz target under ASan on one core, 10 s each,
#      when the fuzz build exists (FUZZ_BUILD, default build/fuzz)
#  (g) the undo history: CPU of recording and of undoing the largest step, Wipe All Pages
#      over six pages full of pixels (bench/history_bench.cpp, median of 200), and
#      pixmora's peak resident memory with the history full (100 Inverse Images of the
#      whole frame, each step about 58 KB, fill the 4 MB)
#  (h) frame sets and animation: the CPU of loading an 84-frame 48x32 set sequentially
#      and placing it on the pages in pixmora-replay, headless playback frames a second
#      at rate 100, and in the window the peak memory with that set loaded and the CPU
#      of playback at rate 75
#  (k) the session journal: the CPU it adds to recording a plot and Wipe All Pages over
#      six full pages, its size after 10,000 plots, and the time to restore a journal of
#      a full 288-frame snapshot and 100 steps (bench/journal_bench.cpp)
#  (i) pixmora-convert: an 84-frame 48x32 set to a PNG sheet and the sheet back to the
#      set's two files (wall time of each run of the program, median of 5); the same set
#      to an animated GIF, and the size of the GIF of an 84-frame 48x32 set in which a
#      4x4 block moves, with the largest rectangle its frames after the first store
#  (j) pixmora-convert refusing 63 bytes of PNG whose text chunk declares 2,000,000,000
#      bytes: wall time and peak resident memory of the run (GNU time)
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(realpath -m "${1:-$ROOT/build/release}")
PIXMORA=$BUILD/pixmora
REPLAY=$BUILD/pixmora-replay
HISTORY_BENCH=$BUILD/pixmora-history-bench
ONION_BENCH=$BUILD/pixmora-onion-bench
JOURNAL_BENCH=$BUILD/pixmora-journal-bench
CONVERT=$BUILD/pixmora-convert
if [[ ! -x $PIXMORA || ! -x $REPLAY || ! -x $HISTORY_BENCH || ! -x $ONION_BENCH || ! -x $JOURNAL_BENCH || ! -x $CONVERT ]]; then
  bash "$ROOT/scripts/build.sh" "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
fi
for tool in Xvfb xdotool awk; do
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

# The editor runs in an empty folder: it finds PMAUX.PM beside itself.
cd "$WORK" || exit 1

CLK_TCK=$(getconf CLK_TCK)
report() {  # name value unit target
  printf '%-46s %10s %-5s (target %s)\n' "$1" "$2" "$3" "$4"
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# --- the window -------------------------------------------------------------------
exec {FD}>"$WORK/display"
Xvfb -displayfd "$FD" -screen 0 1600x1200x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec {FD}>&-
for _ in $(seq 100); do [[ -s $WORK/display ]] && break; sleep 0.1; done
[[ -s $WORK/display ]] || { echo "bench: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$WORK/display")"

# Starts pixmora and waits for its first picture; sets APP_PID and START_MS (the time
# from the start to the first picture, from the program's own trace line).
start_pixmora() {
  local log=$WORK/pixmora.log
  : >"$log"
  local t0
  t0=${EPOCHREALTIME/./}  # microseconds, read without starting a process
  PIXMORA_TRACE_FIRST_PRESENT=1 "$PIXMORA" >"$log" 2>&1 &
  APP_PID=$!
  for _ in $(seq 200); do grep -q 'first picture' "$log" && break; sleep 0.02; done
  START_MS=$(awk -v t0="$t0" '/first picture at/ { split($NF, p, "."); printf "%.1f", ((p[1] - int(t0 / 1e6)) * 1e6 + p[2] / 1e3 - t0 % 1e6) / 1e3 }' "$log")
  [[ -n $START_MS ]] || { echo "bench: pixmora showed no picture" >&2; exit 1; }
}
stop_pixmora() { kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=""; }
# CPU use while xdotool moves the pointer over the edit window, 1,250 times 8 ms apart.
cpu_while_moving() {
  local x y args=() a b t0 t1
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  for i in $(seq 1250); do
    args+=(mousemove $((X + 20 + (i * 7) % 540)) $((Y + 20 + (i * 3) % 500)) sleep 0.008)
  done
  a=$(cpu_ticks "$APP_PID")
  t0=$(date +%s%N)
  xdotool "${args[@]}"
  t1=$(date +%s%N)
  b=$(cpu_ticks "$APP_PID")
  awk -v d=$((b - a)) -v hz="$CLK_TCK" -v ns=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * d / hz / (ns / 1e9) }'
}
cpu_percent_over() {  # seconds
  local a b
  a=$(cpu_ticks "$APP_PID")
  sleep "$1"
  b=$(cpu_ticks "$APP_PID")
  awk -v d=$((b - a)) -v hz="$CLK_TCK" -v s="$1" 'BEGIN { printf "%.2f", 100 * d / hz / s }'
}

echo "Pixmora benchmark ($(nproc) cores; $BUILD)"
echo
start_pixmora
WINDOW=$(timeout 10 xdotool search --sync --name '^Pixmora$' | head -n 1)
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
sleep 1
report "(a) CPU, the intro screen animating, 10 s" "$(cpu_percent_over 10)" "%" "< 1% of one core"
xdotool key space  # past the intro screen
sleep 2
if ! kill -0 "$APP_PID" 2>/dev/null; then
  echo "bench: pixmora ended at the intro screen (is PMAUX.PM missing?)" >&2
  exit 1
fi
report "(a) CPU, idle in the main loop, 10 s" "$(cpu_percent_over 10)" "%" "< 0.3% of one core"
report "(a) CPU, pointer moving over the edit window" "$(cpu_while_moving)" "%" "< 1% of one core"
xdotool key q
sleep 1
report "(a) CPU, waiting in the Quit prompt, 10 s" "$(cpu_percent_over 10)" "%" "< 0.5% of one core"
HWM=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status")
xdotool key y
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
stop_pixmora
# What the idle figure is to be measured against on this machine: a bare X client that
# only shows the cursor's 50 pictures a second (bench/x_floor.c).
if cc -O2 -o "$WORK/x_floor" "$ROOT/bench/x_floor.c" -lX11 2>"$WORK/cc.log"; then
  report "(a) for scale: a bare X client, 50 pictures/s" "$("$WORK/x_floor" 10 2>/dev/null || echo n/a)" "%" \
         "none; the floor under the idle main loop"
fi

STARTS=()
for _ in 1 2 3 4 5; do
  sleep 0.5  # the X server has finished with the last client
  start_pixmora
  STARTS+=("$START_MS")
  stop_pixmora
done
MEDIAN=$(printf '%s\n' "${STARTS[@]}" | sort -n | sed -n 3p)
report "(b) start to first picture (own trace), median of 5" "$MEDIAN" "ms" "< 40 ms  [runs: ${STARTS[*]}]"
if cc -O2 -o "$WORK/first_picture" "$ROOT/bench/first_picture.c" -lX11 2>"$WORK/cc.log"; then
  SEEN=()
  for _ in 1 2 3 4 5; do
    sleep 0.5
    SEEN+=("$("$WORK/first_picture" "$PIXMORA" 2>/dev/null || echo n/a)")
  done
  MEDIAN=$(printf '%s\n' "${SEEN[@]}" | sort -n | sed -n 3p)
  report "(b) start to first picture seen by an X client" "$MEDIAN" "ms" "< 40 ms  [runs: ${SEEN[*]}]"
else
  echo "bench: cannot build bench/first_picture.c (libx11-dev missing?)" >&2
fi
report "(b) peak resident memory (VmHWM)" "$HWM" "MB" "< 12 MB"

# --- pixmora-replay ----------------------------------------------------------------
# CPU seconds (user + system) of one replay run; "n/a" when the script did not run
# through to its end.
replay_cpu() {  # script
  local out
  out=$( { TIMEFORMAT='%3U %3S'; time "$REPLAY" "$1" >"$WORK/replay.out" 2>&1; } 2>&1 )
  if ! grep -q 'script ended' "$WORK/replay.out"; then echo "n/a"; return; fi
  awk '{ printf "%.3f", $1 + $2 }' <<<"$out"
}
replay_wall() {  # script
  local t0 t1
  t0=$(date +%s%N)
  "$REPLAY" "$1" >"$WORK/replay.out" 2>&1
  t1=$(date +%s%N)
  grep -q 'script ended' "$WORK/replay.out" || { echo "n/a"; return; }
  awk -v d=$((t1 - t0)) 'BEGIN { printf "%.3f", d / 1e9 }'
}
# A script: the intro's Space, then N times the given lines.
make_script() {  # file count line...
  local file=$1 count=$2
  shift 2
  { echo "key Space"
    for ((i = 0; i < count; ++i)); do printf '%s\n' "$@"; done
  } >"$file"
}
per_op_ms() {  # with without count
  awk -v a="$1" -v b="$2" -v n="$3" 'BEGIN { if (a == "n/a" || b == "n/a") print "n/a"; else printf "%.3f", 1000 * (a - b) / n }'
}

make_script "$WORK/arrows.txt" 500 "key Right" "key Down" "key Left" "key Up"
report "(c) pixmora-replay, 2,000 arrow keys (wall)" "$(replay_wall "$WORK/arrows.txt")" "s" "< 1 s"

# (d) The storage commands. Each figure is the CPU of N runs of the command less that
# of N keys that run no command, divided by N.
N=200
make_script "$WORK/idle_keys.txt" "$N" 'key `'
BASE=$(replay_cpu "$WORK/idle_keys.txt")
make_script "$WORK/tabs.txt" "$N" "key Tab"
report "(d) page switch ([Tab]), CPU each" "$(per_op_ms "$(replay_cpu "$WORK/tabs.txt")" "$BASE" "$N")" "ms" "< 1 ms"
# Get and Put pick slot 1 with Enter; the filler keys keep the key count equal.
make_script "$WORK/idle_keys2.txt" "$N" 'key `' 'key `'
BASE2=$(replay_cpu "$WORK/idle_keys2.txt")
make_script "$WORK/gets.txt" "$N" "key g" "key Enter"
report "(d) Get of a 48x32 frame, CPU each" "$(per_op_ms "$(replay_cpu "$WORK/gets.txt")" "$BASE2" "$N")" "ms" "< 1 ms"
make_script "$WORK/puts.txt" "$N" "key p" "key Enter"
report "(d) Put of a 48x32 frame, CPU each" "$(per_op_ms "$(replay_cpu "$WORK/puts.txt")" "$BASE2" "$N")" "ms" "< 1 ms"

# (e) The drawing tools. Each figure is the CPU of N tool uses less that of the same keys
# with Esc at the tool's last pick (or, for the stamp, a key that stamps nothing),
# divided by N: the fill or stamp itself with the edit window rebuilt after it.
# A script: the intro's Space, the setup lines (one argument), then N times the lines.
make_tool_script() {  # file count setup line...
  local file=$1 count=$2 setup=$3
  shift 3
  { echo "key Space"; printf '%b' "$setup"
    for ((i = 0; i < count; ++i)); do printf '%s\n' "$@"; done
  } >"$file"
}
# Fill colour 9 up to colour 10 from the cursor, then Inverse Image: the next fill finds
# colour 6 everywhere and paints the whole frame again. The current colour stays 10.
FILL=("key f" "key <" "key Enter" "key >" "key Enter")
make_tool_script "$WORK/fills.txt" "$N" 'key >\nkey >\n' "${FILL[@]}" "key Enter" "key z" "key 7"
make_tool_script "$WORK/fills_esc.txt" "$N" 'key >\nkey >\n' "${FILL[@]}" "key Esc" "key z" "key 7"
report "(e) boundary fill of the empty 48x32 frame, CPU" \
  "$(per_op_ms "$(replay_cpu "$WORK/fills.txt")" "$(replay_cpu "$WORK/fills_esc.txt")" "$N")" "ms" "< 0.5 ms"
# A pattern of one colour-10 pixel, stop colour 11, then Inverse Image: the frame holds
# colours 15 and 5, so every pixel takes its tile colour again in the next fill.
PATTERN=("key z" "key a" "key 1" "key <" "key Enter" "key Esc" "key >" "key Enter")
make_tool_script "$WORK/patterns.txt" "$N" 'key >\nkey >\nkey >\n' "${PATTERN[@]}" "key Enter" "key z" "key 7"
make_tool_script "$WORK/patterns_esc.txt" "$N" 'key >\nkey >\nkey >\n' "${PATTERN[@]}" "key Esc" "key z" "key 7"
report "(e) pattern fill of the empty 48x32 frame, CPU" \
  "$(per_op_ms "$(replay_cpu "$WORK/patterns.txt")" "$(replay_cpu "$WORK/patterns_esc.txt")" "$N")" "ms" "< 0.5 ms"
# The frame filled with colour 9, copied whole from (1,1) to (48,32), then stamped N
# times at (1,1); the base run presses a key that only blinks the cursor.
STAMP_SETUP='key >\nkey >\nkey f\nkey <\nkey Enter\nkey >\nkey Enter\nkey Enter\nkey z\nkey d\nkey Enter\nkey Left\nkey Up\nkey Enter\n'
make_tool_script "$WORK/stamps.txt" "$N" "$STAMP_SETUP" "key Enter"
make_tool_script "$WORK/stamps_none.txt" "$N" "$STAMP_SETUP" 'key `'
report "(e) stamp of a 48x32 block, CPU" \
  "$(per_op_ms "$(replay_cpu "$WORK/stamps.txt")" "$(replay_cpu "$WORK/stamps_none.txt")" "$N")" "ms" "< 0.5 ms"
# The onion skin: half the active frame's pixels and half the reference's colour 0.
ONION=$("$ONION_BENCH" 2>/dev/null)
onion_figure() { awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print "n/a" }' <<<"$ONION"; }
report "(e) edit window rebuilt, onion skin on, CPU" "$(onion_figure rebuild_on_ms)" "ms" \
  "< 0.2 ms  [reference stored: $(onion_figure rebuild_stored_ms) ms, off: $(onion_figure rebuild_off_ms) ms]"
report "(e) dot-mode plot, onion skin on, CPU" "$(onion_figure plot_on_us)" "us" \
  "< 20 us  [reference stored: $(onion_figure plot_stored_us) us, off: $(onion_figure plot_off_us) us]"

# --- the fuzz targets ---------------------------------------------------------------
FUZZ_BUILD=$(realpath -m "${FUZZ_BUILD:-$ROOT/build/fuzz}")
FUZZ_LIST=$FUZZ_BUILD/tests/fuzz/fuzz_targets.txt
if [[ -f $FUZZ_LIST ]]; then
  while IFS=$'\t' read -r name kind max_len seeds; do
    [[ $kind == full && -x $FUZZ_BUILD/tests/fuzz/$name ]] || continue
    dirs=("$WORK/fuzz-$name")
    [[ -d $seeds ]] && dirs+=("$seeds")
    mkdir -p "${dirs[0]}"
    rate=$("$FUZZ_BUILD/tests/fuzz/$name" -max_total_time=10 -max_len="$max_len" -print_final_stats=1 \
      "${dirs[@]}" 2>&1 | grep -o 'average_exec_per_sec: *[0-9]*' | grep -o '[0-9]*$')
    report "(f) fuzz target $name" "${rate:-n/a}" "/s" ">= 50000/s"
  done <"$FUZZ_LIST"
else
  echo "(f) no fuzz build in $FUZZ_BUILD (CC=clang CXX=clang++ scripts/build.sh $FUZZ_BUILD -DPIXMORA_FUZZ=ON)"
fi
# (g) The undo history.
HISTORY=$("$HISTORY_BENCH" 2>/dev/null)
history_figure() { awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print "n/a" }' <<<"$HISTORY"; }
report "(g) record the Wipe All Pages step, CPU" "$(history_figure record_ms)" "ms" "< 0.2 ms"
report "(g) undo the Wipe All Pages step, CPU" "$(history_figure undo_ms)" "ms" "< 0.2 ms"
report "(g) redo the Wipe All Pages step, CPU" "$(history_figure redo_ms)" "ms" "< 0.2 ms"
report "(g) a key that changed nothing, CPU of its check" "$(history_figure unchanged_ms)" "ms" "(none; for reference)"
# The window again: each [Z] [7] inverts the whole frame, one step of the history. The
# keys go 80 ms apart, slower than the main loop takes them, so none is lost.
start_pixmora
WINDOW=$(timeout 10 xdotool search --sync --name '^Pixmora$' | head -n 1)
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
xdotool key space
sleep 1
INVERSIONS=()
for _ in $(seq 100); do INVERSIONS+=(z 7); done
xdotool key --delay 80 "${INVERSIONS[@]}"
sleep 2
HWM_FULL=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status" 2>/dev/null)
report "(g) peak resident memory, history full (VmHWM)" "${HWM_FULL:-n/a}" "MB" "< 24 MB"
report "(g) that history: kB kept (steps kept)" "$(history_figure inversions_kb)" "kB" "<= 4096 kB  [$(history_figure inversion_steps) steps]"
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
  LOAD=("key l" "key 2" "key y" "idle 3" "type WALK.PIC" "key Enter")
  NL=100
  make_script "$WORK/loads.txt" "$NL" "${LOAD[@]}" "key y" "idle 3" "key Enter" "idle 3"
  make_script "$WORK/loads_no.txt" "$NL" "${LOAD[@]}" "key n" "idle 3" 'key `' "idle 3"
  report "(h) sequential load of 84 frames of 48x32, CPU" \
    "$(per_op_ms "$(replay_cpu "$WORK/loads.txt")" "$(replay_cpu "$WORK/loads_no.txt")" "$NL")" "ms" "< 5 ms"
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
PLAY=$(replay_cpu "$WORK/play.txt")
PLAY_BASE=$(replay_cpu "$WORK/play_base.txt")
report "(h) headless playback at rate 100" \
  "$(awk -v a="$PLAY" -v b="$PLAY_BASE" -v n="$FRAMES" 'BEGIN { if (a == "n/a" || b == "n/a" || a <= b) print "n/a"; else printf "%.0f", n / (a - b) }')" \
  "/s" ">= 5000 frames/s"
if [[ -f WALK.PIC ]]; then
  sleep 0.5
  start_pixmora
  WINDOW=$(timeout 10 xdotool search --sync --name '^Pixmora$' | head -n 1)
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null
  xdotool key space
  sleep 1
  xdotool key --delay 150 l 2 y
  sleep 0.5
  xdotool type --delay 50 WALK.PIC
  xdotool key --delay 150 Return y
  sleep 0.5
  xdotool key Return  # slot 1
  sleep 1
  report "(h) peak memory with an 84-frame set loaded" \
    "$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status")" "MB" "< 20 MB"
  xdotool key --delay 150 a Return Escape  # one frame chosen: playback at rate 75
  sleep 1
  report "(h) CPU, window playback at rate 75, 10 s" "$(cpu_percent_over 10)" "%" "< 1% of one core"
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
median_of_5() {  # field (1 CPU, 2 wall) command...
  local field=$1 runs=()
  shift
  for _ in 1 2 3 4 5; do runs+=("$(run_ms "$@" | awk -v f="$field" '{ print $f }')"); done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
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
  report "(i) GIF of a moving 4x4 block, 84 frames of 48x32" "$(stat -c %s move.gif)" "bytes" "< 16384"
  if command -v gifbuild >/dev/null; then  # giflib-tools: the GIF's own description
    largest=$(gifbuild -d move.gif | awk '/^image bits/ { n++; if (n > 1 && $3 * $5 > best) { best = $3 * $5; r = $3 "x" $5 } }
                                          END { print r }')
    report "(i) its largest rectangle stored after frame 1" "$largest" "pixels" "the block's path, not 48x32"
  fi
else
  report "(i) GIF of a moving 4x4 block, 84 frames of 48x32" "n/a" "bytes" "< 16384"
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
BIG_MS=$(printf '%s\n' "${BIG_RUNS[@]}" | sort -n | sed -n 3p)
BIG_MB=n/a
if [[ -x /usr/bin/time ]]; then
  BIG_KB=$(/usr/bin/time -f '%M' "$CONVERT" frame big-text.png -o BIG.PIX 2>&1 >/dev/null | tail -n 1)
  BIG_MB=$(awk -v k="$BIG_KB" 'BEGIN { printf "%.1f", k / 1024 }')
fi
report "(j) 63-byte PNG declaring a 2 GB chunk, refused (wall, the whole run), median of 5" "$BIG_MS" "ms" "< 10 ms"
report "(j) that run's peak resident memory" "$BIG_MB" "MB" "< 10 MB"
# (k) The session journal.
JOURNAL=$("$JOURNAL_BENCH" 2>/dev/null)
journal_figure() { awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print "n/a" }' <<<"$JOURNAL"; }
report "(k) the journal's record of a plot, CPU" "$(journal_figure plot_journal_ms)" "ms" "< 0.1 ms"
report "(k) the journal's record of Wipe All Pages, CPU" "$(journal_figure wipe_journal_ms)" "ms" "< 1 ms"
report "(k) the journal after 10,000 plots" "$(journal_figure journal_10000_plots_kb)" "KB" "< 2048 KB"
report "(k) restore 288 full frames and 100 steps" "$(journal_figure restore_288_frames_100_steps_ms)" "ms" "< 20 ms"

echo
echo "(n/a: the script did not run through; the command's keys may have changed)"
