#!/usr/bin/env bash
# Runs the libFuzzer targets of the fuzz preset, `jobs` at a time, each for `seconds`:
#     scripts/run-fuzzers.sh SECONDS JOBS [TARGET...]      (targets by name; default: all)
# Each target starts from its seeds in fuzz/corpus/<target>/ and the units earlier runs found
# in build/fuzz/corpus/<target>/, where new units go; a failing input is written to
# build/fuzz/findings/<target>-crash-... (or -leak-, -timeout-, -oom-), the run's output to
# build/fuzz/logs/<target>.log. Prints the executions of each target; fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=$1
jobs=$2
shift 2
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for binary in build/fuzz/bin/keldan-fuzz-*; do targets+=("$(basename "$binary")"); done
fi
mkdir -p build/fuzz/findings build/fuzz/logs

run_one() {
  local seconds=$1 name=$2
  local dictionary=()
  [ -f "fuzz/$name.dict" ] && dictionary=("-dict=fuzz/$name.dict")
  mkdir -p "build/fuzz/corpus/$name" "fuzz/corpus/$name"
  # An input that runs 10 s is a hang.
  "build/fuzz/bin/$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    "${dictionary[@]}" -artifact_prefix="build/fuzz/findings/$name-" \
    "build/fuzz/corpus/$name" "fuzz/corpus/$name" >"build/fuzz/logs/$name.log" 2>&1 || true
}
export -f run_one

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$0" "$1"' "$seconds" {}

failed=0
for name in "${targets[@]}"; do
  log="build/fuzz/logs/$name.log"
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -1)
  printf '%-28s %12s executions %6s new units\n' "$name" "${executions:-?}" "${added:-?}"
  if ls build/fuzz/findings/"$name"-* >/dev/null 2>&1 || ! grep -q '^stat::number_of_executed_units' "$log"; then
    echo "$name found a failure: build/fuzz/findings/$name-*, output in $log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY)' "$log" | head -5 || true
    failed=1
  fi
done
exit $failed
