# What run_short.sh and run_long.sh share: the list of registered targets, one run of
# a target, and the table of results. Sourced, not run.
#
# Layout under BUILD_DIR/fuzz/: corpus/NAME (kept, so later runs go on from it),
# artifacts/NAME/ (the input of a crash), logs/NAME.log and logs/NAME.status.

FUZZ_LIST_NAME=tests/fuzz/fuzz_targets.txt

# Reads the targets the build registered into the arrays TARGETS, KINDS, MAX_LENS, SEEDS.
fuzz_read_targets() {  # build dir
  local list=$1/$FUZZ_LIST_NAME
  if [[ ! -f $list ]]; then
    echo "no fuzz targets in $1 (build with CC=clang CXX=clang++ -DPIXMORA_FUZZ=ON)" >&2
    return 1
  fi
  TARGETS=() KINDS=() MAX_LENS=() SEEDS=()
  local name kind max_len seeds
  while IFS=$'\t' read -r name kind max_len seeds; do
    [[ -n $name ]] || continue
    TARGETS+=("$name") KINDS+=("$kind") MAX_LENS+=("$max_len") SEEDS+=("$seeds")
  done <"$list"
  if (( ${#TARGETS[@]} == 0 )); then
    echo "the fuzz target list $list is empty" >&2
    return 1
  fi
}

# Runs target i of the list with the budget options given (-runs=N or
# -max_total_time=S); its output goes to its log, its exit status to its status file.
fuzz_run_target() {  # build dir, index, budget options...
  local build=$1 i=$2
  shift 2
  local name=${TARGETS[$i]}
  local fuzzer=$build/tests/fuzz/$name
  local corpus=$build/fuzz/corpus/$name artifacts=$build/fuzz/artifacts/$name/
  local log=$build/fuzz/logs/$name.log status=$build/fuzz/logs/$name.status
  mkdir -p "$corpus" "$artifacts" "$build/fuzz/logs"
  rm -f "$status"
  local dirs=("$corpus")
  [[ ${SEEDS[$i]} != - && -d ${SEEDS[$i]} ]] && dirs+=("${SEEDS[$i]}")
  if [[ ! -x $fuzzer ]]; then
    echo "no fuzzer at $fuzzer (is it built?)" >"$log"
    echo 127 >"$status"
    return
  fi
  # A wall-clock limit (FUZZ_WALL_SECONDS) ends a target that hangs outside an input.
  local wall=()
  [[ -n ${FUZZ_WALL_SECONDS:-} ]] && wall=(timeout --kill-after=10 "$FUZZ_WALL_SECONDS")
  # The processor time it used (user and system seconds), for a rate that does not
  # depend on how busy the machine is.
  local code=0 TIMEFORMAT='%U %S'
  { time "${wall[@]}" "$fuzzer" "$@" -max_len="${MAX_LENS[$i]}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "${dirs[@]}" >"$log" 2>&1 || code=$?; } \
    2>"$build/fuzz/logs/$name.cpu"
  echo "$code" >"$status"
}

# One line per target: status, inputs run, exec/s (by the clock, as libFuzzer counts),
# inputs per second of processor time, coverage (edges and features), corpus size. Returns 1 when any target failed (a crash, a leak, a timeout, an
# out-of-memory, or a target that did not run), after printing the end of its log.
fuzz_report() {  # build dir
  local build=$1 failed=0 i
  printf '%-28s %-6s %-7s %10s %8s %10s %5s %6s %6s\n' target kind result inputs exec/s exec/cpu-s cov ft corpus
  for i in "${!TARGETS[@]}"; do
    local name=${TARGETS[$i]}
    local log=$build/fuzz/logs/$name.log
    local code
    code=$(cat "$build/fuzz/logs/$name.status" 2>/dev/null || echo 127)
    local inputs execs cov ft corpus
    inputs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" 2>/dev/null | tail -n 1 | grep -o '[0-9]*$' || true)
    execs=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" 2>/dev/null | tail -n 1 | grep -o '[0-9]*$' || true)
    cov=$(grep -o 'cov: [0-9]*' "$log" 2>/dev/null | tail -n 1 | grep -o '[0-9]*$' || true)
    ft=$(grep -o 'ft: [0-9]*' "$log" 2>/dev/null | tail -n 1 | grep -o '[0-9]*$' || true)
    corpus=$(find "$build/fuzz/corpus/$name" -type f 2>/dev/null | wc -l)
    local per_cpu=""
    if [[ -n $inputs && -s $build/fuzz/logs/$name.cpu ]]; then
      per_cpu=$(awk -v n="$inputs" 'NF >= 2 && $1 + $2 > 0 { printf "%d", n / ($1 + $2) }' \
        "$build/fuzz/logs/$name.cpu" | tail -n 1)
    fi
    local result=ok
    if [[ $code != 0 ]]; then
      result="FAILED($code)"
      failed=1
    fi
    printf '%-28s %-6s %-7s %10s %8s %10s %5s %6s %6s\n' "$name" "${KINDS[$i]}" "$result" \
      "${inputs:--}" "${execs:--}" "${per_cpu:--}" "${cov:--}" "${ft:--}" "$corpus"
  done
  for i in "${!TARGETS[@]}"; do
    local name=${TARGETS[$i]}
    local code
    code=$(cat "$build/fuzz/logs/$name.status" 2>/dev/null || echo 127)
    [[ $code == 0 ]] && continue
    echo "=== $name failed with status $code; the end of $build/fuzz/logs/$name.log:"
    tail -n 40 "$build/fuzz/logs/$name.log" 2>/dev/null || true
    echo "=== the input that failed, if any: $build/fuzz/artifacts/$name/"
  done
  return "$failed"
}
