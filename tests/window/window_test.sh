#!/usr/bin/env bash
# The real window under Xvfb: start pixmora, see its window and a picture in it, then
# Space (past the intro screen), Q, Y; pixmora must end with exit status 0.
# Usage: window_test.sh PIXMORA_BINARY OUTDIR   (OUTDIR gets window.xwd/.png and logs)
set -uo pipefail

PIXMORA=$(realpath -m "${1:?usage: window_test.sh PIXMORA_BINARY OUTDIR}")
OUT=$(realpath -m "${2:?usage: window_test.sh PIXMORA_BINARY OUTDIR}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SOURCE_ROOT=$(cd "$HERE/../.." && pwd)

fail() {
  echo "window test FAILED: $*" >&2
  for log in "$OUT/xvfb.log" "$OUT/pixmora.log"; do
    [[ -s $log ]] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

for tool in Xvfb xdotool xwd perl timeout; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash scripts/setup.sh installs it)"
done
[[ -x $PIXMORA ]] || fail "no program at $PIXMORA"

rm -rf "$OUT"
mkdir -p "$OUT/run"

XVFB_PID=""
PIXMORA_PID=""
cleanup() {
  [[ -n $PIXMORA_PID ]] && kill "$PIXMORA_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the descriptor.
exec {DISPLAY_FD}>"$OUT/display"
Xvfb -displayfd "$DISPLAY_FD" -screen 0 1600x1200x24 -nolisten tcp -br >"$OUT/xvfb.log" 2>&1 &
XVFB_PID=$!
exec {DISPLAY_FD}>&-
for _ in $(seq 100); do
  [[ -s $OUT/display ]] && break
  kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start"
  sleep 0.1
done
[[ -s $OUT/display ]] || fail "timed out waiting for Xvfb to start"
export DISPLAY=":$(tr -d '[:space:]' <"$OUT/display")"

# The editor reads PMAUX.PM from the folder it starts in.
for aux in "$(dirname "$PIXMORA")/PMAUX.PM" "$SOURCE_ROOT/assets/PMAUX.PM"; do
  if [[ -f $aux ]]; then cp "$aux" "$OUT/run/"; break; fi
done

cd "$OUT/run" || fail "cannot enter $OUT/run"
# Under the leak checker: what D-Bus and X11 keep until the end is theirs, not a leak.
export LSAN_OPTIONS="suppressions=$HERE/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
PIXMORA_TRACE_FIRST_PRESENT=1 "$PIXMORA" >"$OUT/pixmora.log" 2>&1 &
PIXMORA_PID=$!

WINDOW=$(timeout 15 xdotool search --sync --name '^Pixmora$' 2>/dev/null | head -n 1)
[[ -n $WINDOW ]] || fail "timed out waiting for the Pixmora window"

for _ in $(seq 100); do
  grep -q 'first picture' "$OUT/pixmora.log" && break
  kill -0 "$PIXMORA_PID" 2>/dev/null || fail "pixmora ended before it showed a picture"
  sleep 0.1
done
grep -q 'first picture' "$OUT/pixmora.log" || fail "timed out waiting for the first picture"
sleep 0.3

# One screenshot: the window must show more than one colour. The xwd is turned into a
# PNG for a person to look at.
xwd -id "$WINDOW" -silent >"$OUT/window.xwd" || fail "xwd could not take a screenshot"
COLOURS=$(perl -e '
  local $/; binmode STDIN; my $d = <STDIN>;
  my @h = unpack("N25", substr($d, 0, 100));
  my ($w, $ht, $order, $bpl) = @h[4, 5, 7, 12];
  my $off = $h[0] + $h[19] * 12;
  my (%seen, $ppm);
  for my $y (0 .. $ht - 1) {
    for my $x (0 .. $w - 1) {
      my $px = substr($d, $off + $y * $bpl + 4 * $x, 4);
      my $v = $order == 0 ? unpack("V", $px) : unpack("N", $px);
      $seen{$v & 0xFFFFFF} = 1;
      $ppm .= pack("CCC", ($v >> 16) & 255, ($v >> 8) & 255, $v & 255);
    }
  }
  open(my $f, ">", $ARGV[0]) or die; binmode $f; print $f "P6\n$w $ht\n255\n", $ppm; close $f;
  print scalar(keys %seen), "\n";
' "$OUT/window.ppm" <"$OUT/window.xwd") || fail "cannot read the screenshot"
if command -v pnmtopng >/dev/null; then pnmtopng "$OUT/window.ppm" >"$OUT/window.png" 2>/dev/null && rm -f "$OUT/window.ppm"; fi
(( COLOURS > 1 )) || fail "the window shows a single colour"
echo "window $WINDOW on $DISPLAY shows $COLOURS colours"

ended() { ! kill -0 "$PIXMORA_PID" 2>/dev/null; }
wait_for_end() {  # seconds
  for _ in $(seq $(( $1 * 10 ))); do ended && return 0; sleep 0.1; done
  return 1
}

xdotool windowfocus --sync "$WINDOW" 2>/dev/null
xdotool key space
sleep 1
# Q opens the Quit question and Y answers it; should a key come before the editor was
# ready for it, the two are pressed again (Q is ignored while the question is up).
for _ in 1 2 3 4 5; do
  ended && break
  xdotool key q
  sleep 0.3
  xdotool key y
  wait_for_end 3 && break
done
wait_for_end 2 || fail "pixmora did not end after Space, Q, Y"
wait "$PIXMORA_PID"
STATUS=$?
PIXMORA_PID=""
(( STATUS == 0 )) || fail "pixmora ended with exit status $STATUS, not 0"
echo "window test passed: pixmora ended with exit status 0"
