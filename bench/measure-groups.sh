#!/usr/bin/env bash
# The cost of near-duplicate grouping in corvanel-check: `--view groups --output FILE` against
# `--view validate --output FILE` on the same generated list, in alternating pairs (the
# machines are shared and noisy, so only ratios measured together mean something).
#
#   bench/measure-groups.sh BUILD_DIR [ROWS] [PAIRS] [OTHER_CHECK]
#
# The list comes from ../shared/bench/gen_addresses.py (ROWS rows, default 1M). PAIRS times
# (default 5) it runs the groups view and then the validate view, and prints the median of the
# per-pair wall-time ratios, the medians of wall and CPU times and both peak memories
# (/usr/bin/time -v) as multiples of the file size. With OTHER_CHECK (another build's
# corvanel-check) each pair also runs its validate view, and the median ratio of this build's
# validate run to that one's tells whether the default run got slower.
set -euo pipefail
build=${1:?usage: measure-groups.sh BUILD_DIR [ROWS] [PAIRS] [OTHER_CHECK]}
rows=${2:-1000000}
pairs=${3:-5}
other=${4:-}
source "$(dirname "$0")/bench-common.sh"
list=$(bench_list "$rows")
check="$build/app/cli/corvanel-check"
out=$tmp/corvanel-groups-out.$$.csv
trap 'rm -f "$out"' EXIT

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

bytes=$(stat -c %s "$list")
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
groups_times=(); validate_times=(); other_times=(); groups_cpu=(); validate_cpu=(); ratios=(); other_ratios=()
groups_peak=0; validate_peak=0
for _ in $(seq "$pairs"); do
  read -r seconds kilobytes cpu < <(measure "$check" --view groups --output "$out" "$list")
  groups_times+=("$seconds"); groups_cpu+=("$cpu"); ((kilobytes > groups_peak)) && groups_peak=$kilobytes
  read -r validate_seconds kilobytes cpu < <(measure "$check" --view validate --output "$out" "$list")
  validate_times+=("$validate_seconds"); validate_cpu+=("$cpu"); ((kilobytes > validate_peak)) && validate_peak=$kilobytes
  ratios+=("$(ratio "$seconds" "$validate_seconds")")
  if [[ -n $other ]]; then
    read -r other_seconds _ _ < <(measure "$other" --view validate --output "$out" "$list")
    other_times+=("$other_seconds"); other_ratios+=("$(ratio "$validate_seconds" "$other_seconds")")
  fi
done
show() { printf '%s\n' "$@" | median; }
echo "list: $rows rows, $bytes bytes ($list)"
echo "load average: before $load_before, after $(cut -d' ' -f1-3 /proc/loadavg)"
echo "--view groups --output FILE: median $(show "${groups_times[@]}") s wall, $(show "${groups_cpu[@]}") s CPU (runs: ${groups_times[*]})"
echo "--view validate --output FILE: median $(show "${validate_times[@]}") s wall, $(show "${validate_cpu[@]}") s CPU (runs: ${validate_times[*]})"
echo "wall-time ratio groups / validate: median $(show "${ratios[@]}") (pairs: ${ratios[*]})"
awk -v g="$groups_peak" -v v="$validate_peak" -v b="$bytes" 'BEGIN {
  printf "peak memory: groups %.1f MB = %.2f x file size; validate %.1f MB = %.2f x file size\n",
         g / 1024, g * 1024 / b, v / 1024, v * 1024 / b }'
if [[ -n $other ]]; then
  echo "validate of $other: median $(show "${other_times[@]}") s (runs: ${other_times[*]})"
  echo "wall-time ratio validate this build / the other: median $(show "${other_ratios[@]}") (pairs: ${other_ratios[*]})"
fi
