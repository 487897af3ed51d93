#!/usr/bin/env bash
# shellcheck disable=SC2317,SC2119  # conditions are called through wait_until
# The session's message bus: where DBUS_SESSION_BUS_ADDRESS is unset but the session's
# bus listens at $XDG_RUNTIME_DIR/bus (as under systemd), pixmora still uses that bus;
# only a bus that is not there at all is not started for it. A listener at that place
# stands in for the bus and records whether pixmora connects.
# Usage: session_bus_test.sh PIXMORA_BINARY OUTDIR
set -uo pipefail

PIXMORA=$(realpath -m "${1:?usage: session_bus_test.sh PIXMORA_BINARY OUTDIR}")
OUT=$(realpath -m "${2:?usage: session_bus_test.sh PIXMORA_BINARY OUTDIR}")

# shellcheck source=tests/window/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
begin_window_test "session bus test" Xvfb perl timeout
mkdir -m 700 "$OUT/runtime"

# The stand-in bus: writes "connected" once a client connects, "none" after 20 s.
perl -MIO::Socket::UNIX -e '
  my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 5) or die "$!\n";
  open(my $ready, ">", $ARGV[1]) or die; close $ready;
  my $rin = ""; vec($rin, fileno($s), 1) = 1;
  my $got = select($rin, undef, undef, 20) > 0 && $s->accept;
  open(my $f, ">", $ARGV[2]) or die; print $f ($got ? "connected\n" : "none\n"); close $f;
' "$OUT/runtime/bus" "$OUT/listening" "$OUT/bus.result" &
PIDS+=($!)
listening() { [[ -e $OUT/listening ]]; }
wait_until 20 listening || fail "the stand-in bus did not start"

start_test_xvfb 1024x768x24

# pixmora runs until it has shown its first picture and the stand-in has its answer;
# then it is ended.
(cd "$OUT/run" && exec env -u DBUS_SESSION_BUS_ADDRESS \
  XDG_RUNTIME_DIR="$OUT/runtime" PIXMORA_TRACE_FIRST_PRESENT=1 "$PIXMORA" >"$OUT/pixmora.log" 2>&1) &
PIXMORA_PID=$!
PIDS+=("$PIXMORA_PID")
wait_for_first_picture
answered() { [[ -s $OUT/bus.result ]]; }
wait_until 30 answered
kill "$PIXMORA_PID" 2>/dev/null
[[ $(cat "$OUT/bus.result" 2>/dev/null) == connected ]] ||
  fail "pixmora did not use the session's bus at \$XDG_RUNTIME_DIR/bus"
echo "pixmora uses the session's bus at \$XDG_RUNTIME_DIR/bus"
