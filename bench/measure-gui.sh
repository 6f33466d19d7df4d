#!/usr/bin/env bash
# Whole-process figures for the desktop program on a generated list, next to corvanel-check's
# on the same file in the same run: `corvanel LIST` under Xvfb, the time until the grid shows
# the list's first rows, the time of each view switch (menu command to repainted grid), and
# the peak memory (/usr/bin/time -v). The program reports its own step times on standard
# error when CORVANEL_TIMINGS is set; the script drives it with xdotool like a user would.
#   bench/measure-gui.sh BUILD_DIR [ROWS]
set -euo pipefail
build=${1:?usage: measure-gui.sh BUILD_DIR [ROWS]}
rows=${2:-1000000}
cd "$(dirname "$0")/.."
if [ -z "${CORVANEL_MEASURE_INSIDE:-}" ]; then
  export CORVANEL_MEASURE_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

list=$("$build/bench/corvanel_listgen" "$rows" "${TMPDIR:-/tmp}/corvanel-bench-$rows.csv")
check="$build/app/cli/corvanel-check"
program="$build/app/gui/corvanel"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds_since() { awk -v s="$1" -v e="$(date +%s.%N)" 'BEGIN { printf "%.2f", e - s }'; }
peak_of() { awk '/Maximum resident/ { printf "%.1f MB = %.2f x file size", $6 / 1024, $6 * 1024 / b }' b="$bytes" "$1"; }
bytes=$(stat -c %s "$list")

# corvanel-check: one load per view, each with its export written to /dev/null.
cat "$list" > /dev/null
cat_start=$(date +%s.%N); cat "$list" > /dev/null; cat_time=$(seconds_since "$cat_start")
declare -A check_time
for view in all bad duplicates validate; do
  start=$(date +%s.%N)
  /usr/bin/time -v -o "$work/check-$view" "$check" --view "$view" --output /dev/null "$list" > /dev/null
  check_time[$view]=$(seconds_since "$start")
done

# corvanel without a list: the toolkit's own share of the memory.
HOME="$work/home" XDG_CONFIG_HOME="$work/config" /usr/bin/time -v -o "$work/gui-empty" "$program" 2> /dev/null &
pid=$!
empty=$(xdotool search --sync --onlyvisible --name '^Corvanel$' | head -n 1)
sleep 1
xdotool windowfocus --sync "$empty" key alt+x
wait "$pid" || true

# corvanel: start with the list, wait for the information dialog, close it, switch views.
start=$(date +%s.%N)
HOME="$work/home" XDG_CONFIG_HOME="$work/config" CORVANEL_TIMINGS=1 \
  /usr/bin/time -v -o "$work/gui-time" "$program" "$list" 2> "$work/gui-log" &
pid=$!
info=$(xdotool search --sync --onlyvisible --name '^Address List Info$' | head -n 1)
first_rows=$(seconds_since "$start")
xdotool windowfocus --sync "$info" key Escape
window=$(xdotool search --sync --onlyvisible --name "^Corvanel - $(basename "$list" | sed 's/\./\\./g')\$" | head -n 1)
sleep 1
switches=0
for keys in "alt+v b" "alt+v d" "alt+v v" "alt+v a"; do
  read -r -a sequence <<< "$keys"
  xdotool windowfocus --sync "$window" key "${sequence[0]}"
  sleep 0.5
  xdotool key "${sequence[1]}"
  switches=$((switches + 1))
  for _ in $(seq 100); do
    [ "$(grep -c 'view shown' "$work/gui-log" || true)" -ge "$switches" ] && break
    sleep 0.1
  done
done
xdotool windowfocus --sync "$window" key alt+x
wait "$pid" || true

view_time() { grep 'view shown' "$work/gui-log" | sed -n "${1}p" | awk '{ print $4 }'; }
echo "list: $rows rows, $bytes bytes ($list)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "cat FILE > /dev/null: $cat_time s"
echo "time to first rows: corvanel $first_rows s from process start (load to repainted grid:" \
     "$(grep 'list shown' "$work/gui-log" | awk '{ print $4 }') s); corvanel-check --view all: ${check_time[all]} s"
echo "view switch to bad addresses: corvanel $(view_time 1) s; corvanel-check --view bad: ${check_time[bad]} s"
echo "view switch to duplicates: corvanel $(view_time 2) s; corvanel-check --view duplicates: ${check_time[duplicates]} s"
echo "view switch to need validation: corvanel $(view_time 3) s; corvanel-check --view validate: ${check_time[validate]} s"
echo "view switch to all addresses: corvanel $(view_time 4) s"
echo "peak memory: corvanel $(peak_of "$work/gui-time"); corvanel-check --view validate $(peak_of "$work/check-validate")"
echo "  corvanel without a list: $(peak_of "$work/gui-empty")"
