#!/usr/bin/env bash
# Whole-process figures for corvanel-check on a generated list: median wall time of RUNS runs
# of `corvanel-check --view validate --output /dev/null`, its peak memory (/usr/bin/time -v),
# and `cat FILE > /dev/null` measured in the same run for reference.
#   bench/measure-check.sh BUILD_DIR [ROWS] [RUNS]
set -euo pipefail
build=${1:?usage: measure-check.sh BUILD_DIR [ROWS] [RUNS]}
rows=${2:-1000000}
runs=${3:-5}
list=$("$build/bench/corvanel_listgen" "$rows" "${TMPDIR:-/tmp}/corvanel-bench-$rows.csv")
check="$build/app/cli/corvanel-check"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
measure() {  # prints "seconds kilobytes cpu-seconds" for one run of the command
  /usr/bin/time -f "%e %M %U %S" -o /dev/stderr "$@" 2>&1 >/dev/null | tail -n 1 |
    awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }'
}

bytes=$(stat -c %s "$list")
cat_times=(); check_times=(); cpu_times=(); peak=0
for _ in $(seq "$runs"); do
  cat_times+=("$(measure cat "$list" | cut -d' ' -f1)")
  read -r seconds kilobytes cpu < <(measure "$check" --view validate --output /dev/null "$list")
  check_times+=("$seconds")
  cpu_times+=("$cpu")
  ((kilobytes > peak)) && peak=$kilobytes
done
cat_median=$(printf '%s\n' "${cat_times[@]}" | median)
check_median=$(printf '%s\n' "${check_times[@]}" | median)
cpu_median=$(printf '%s\n' "${cpu_times[@]}" | median)
echo "list: $rows rows, $bytes bytes ($list)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "cat FILE > /dev/null: median ${cat_median} s"
echo "corvanel-check --view validate --output /dev/null: median ${check_median} s (runs: ${check_times[*]})"
echo "  its CPU time (user + system): median ${cpu_median} s (runs: ${cpu_times[*]})"
awk -v kb="$peak" -v b="$bytes" 'BEGIN { printf "peak memory: %.1f MB = %.2f x file size\n", kb / 1024, kb * 1024 / b }'
