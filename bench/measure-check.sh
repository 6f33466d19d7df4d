#!/usr/bin/env bash
# Whole-process figures for corvanel-check on a generated list, next to a minimal hand-written
# reference check measured in the same run (the machines are shared and noisy, so only
# ratios measured together mean something).
#
#   bench/measure-check.sh BUILD_DIR [ROWS] [PAIRS]
#
# The list comes from ../shared/bench/gen_addresses.py (ROWS rows, default 1M); the reference
# is ../shared/bench/ref_check.cpp, built into BUILD_DIR/bench/ref_check. PAIRS times (default
# 5) it runs, one after the other, `ref_check LIST OUT` and `corvanel-check --view validate
# --output /dev/null LIST`, and prints the median of the per-pair wall-time ratios, both peak
# memories (/usr/bin/time -v) as multiples of the file size, the CPU times, `cat LIST >
# /dev/null` and the load average; then the time of a 45-line list and the threads it starts.
set -euo pipefail
build=${1:?usage: measure-check.sh BUILD_DIR [ROWS] [PAIRS]}
rows=${2:-1000000}
pairs=${3:-5}
source "$(dirname "$0")/bench-common.sh"
list=$(bench_list "$rows")
reference=$build/bench/ref_check
if [[ ! -x $reference || $shared/ref_check.cpp -nt $reference ]]; then
  g++ -std=c++17 -O2 -o "$reference" "$shared/ref_check.cpp" -lcrypto
fi
check="$build/app/cli/corvanel-check"


bytes=$(stat -c %s "$list")
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
cat_times=(); ref_times=(); check_times=(); ratios=(); ref_cpu=(); check_cpu=(); ref_peak=0; check_peak=0
for _ in $(seq "$pairs"); do
  cat_times+=("$(measure cat "$list" | cut -d' ' -f1)")
  read -r seconds kilobytes cpu < <(measure "$reference" "$list" "$tmp/corvanel-ref-out.csv")
  ref_times+=("$seconds"); ref_cpu+=("$cpu"); ((kilobytes > ref_peak)) && ref_peak=$kilobytes
  read -r check_seconds kilobytes cpu < <(measure "$check" --view validate --output /dev/null "$list")
  check_times+=("$check_seconds"); check_cpu+=("$cpu"); ((kilobytes > check_peak)) && check_peak=$kilobytes
  ratios+=("$(awk -v c="$check_seconds" -v r="$seconds" 'BEGIN { printf "%.2f", (r > 0 ? c / r : 0) }')")
done
rm -f "$tmp/corvanel-ref-out.csv"
show() { printf '%s\n' "$@" | median; }
echo "list: $rows rows, $bytes bytes ($list)"
echo "load average: before $load_before, after $(cut -d' ' -f1-3 /proc/loadavg)"
echo "cat LIST > /dev/null: median $(show "${cat_times[@]}") s"
echo "ref_check LIST OUT: median $(show "${ref_times[@]}") s wall, $(show "${ref_cpu[@]}") s CPU (runs: ${ref_times[*]})"
echo "corvanel-check --view validate --output /dev/null LIST: median $(show "${check_times[@]}") s wall," \
     "$(show "${check_cpu[@]}") s CPU (runs: ${check_times[*]})"
echo "wall-time ratio corvanel-check / ref_check: median $(show "${ratios[@]}") (pairs: ${ratios[*]})"
awk -v c="$check_peak" -v r="$ref_peak" -v b="$bytes" 'BEGIN {
  printf "peak memory: corvanel-check %.1f MB = %.2f x file size; ref_check %.1f MB = %.2f x file size\n",
         c / 1024, c * 1024 / b, r / 1024, r * 1024 / b }'
# A short list must pay no thread start-up: the run's threads (when strace is there) and its
# time, 100 runs of a 45-line list one after the other.
small=$tmp/corvanel-bench-ref-45.csv
[[ -s $small ]] || python3 "$shared/gen_addresses.py" 44 "$small" &>/dev/null
small_start=$(date +%s%N)
for _ in $(seq 100); do "$check" --view validate --output /dev/null "$small" >/dev/null; done
tenths=$(( ($(date +%s%N) - small_start) / 10000000 ))  # of a millisecond, a run
threads="not counted (no strace)"
if command -v strace >/dev/null; then
  threads=$(strace -f -e trace=clone,clone3 "$check" --view validate --output /dev/null "$small" 2>&1 >/dev/null |
            grep -c '^clone' || true)
fi
echo "45-line list: $((tenths / 10)).$((tenths % 10)) ms a run (100 runs), threads started: $threads"
