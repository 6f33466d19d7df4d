# Shared by the measuring scripts of bench/: sourced, not run.
#
# bench_list ROWS: prints the path of the generated list of ROWS rows
# (../shared/bench/gen_addresses.py), writing it first when it is not there yet.
# median: the median of the numbers on standard input, one a line.
# measure COMMAND...: prints "seconds kilobytes cpu-seconds" for one run of the command.
bench_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
shared=${CORVANEL_SHARED_BENCH:-$bench_here/../../shared/bench}
[[ -d $shared ]] || shared=/work/shared/bench
tmp=${TMPDIR:-/tmp}

bench_list() {
  local path=$tmp/corvanel-bench-ref-$1.csv
  [[ -s $path ]] || python3 "$shared/gen_addresses.py" "$1" "$path" >/dev/null
  echo "$path"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
measure() {
  /usr/bin/time -f "%e %M %U %S" -o /dev/stderr "$@" 2>&1 >/dev/null | tail -n 1 |
    awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }'
}
