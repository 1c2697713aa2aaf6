#!/usr/bin/env bash
# The device pacing of one or more bench_device binaries side by side: a
# full read and a full write against the virtual keypad, run interleaved
# (the order alternating from round to round), with the medians of
#   overhead_pct  time above the pauses the keypad needs, in % of them
#   min_gap_ms    the shortest gap between two reports the keypad saw
#   cpu_ms        CPU time of the thread per operation
#
#   tools/measure-pacing.sh [-n rounds=3] <bench_device>...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/measure/common.sh"

rounds=3
while getopts "n:" opt; do
    case $opt in
        n) rounds=$OPTARG ;;
        *) sed -n '2,10p' "$0" >&2; exit 64 ;;
    esac
done
shift $((OPTIND - 1))
measure_binaries 10 "$@"
measure_init
results=$measure_tmp/results

counter() { grep -o "$1=[0-9.eE+-]*[kmu]\?" | head -1 | sed 's/.*=//; s/k$/e3/; s/m$/e-3/; s/u$/e-6/'; }

echo "# $(date -Is) $(uname -r), load average $(cut -d' ' -f1-3 /proc/loadavg); rounds $rounds"
printf '%-5s %-3s %-6s %9s %12s %10s %9s  %s\n' round run op mean_ms overhead_pct min_gap_ms cpu_ms program
for ((round = 1; round <= rounds; round++)); do
    order=$(seq 0 $((${#binaries[@]} - 1)))
    ((round % 2 == 0)) && order=$(tac <<<"$order")
    for i in $order; do
        out=$("${binaries[$i]}" --benchmark_filter='BM_Full(Read|Write)/' 2>/dev/null)
        for op in Read Write; do
            line=$(grep "^BM_Full$op/" <<<"$out")
            mean=$(counter mean_ms <<<"$line") pct=$(counter overhead_pct <<<"$line")
            gap=$(counter min_gap_ms <<<"$line") cpu=$(counter cpu_ms <<<"$line")
            printf '%-5s %-3s %-6s %9.1f %12.3f %10.3f %9.2f  %s\n' "$round" "$i" "$op" "$mean" "$pct" "$gap" "$cpu" "${binaries[$i]}"
            echo "$i $op $mean $pct $gap $cpu" >>"$results"
        done
    done
done

echo
printf '%-6s %-6s %9s %12s %10s %9s  %s\n' median op mean_ms overhead_pct min_gap_ms cpu_ms program
for i in "${!binaries[@]}"; do
    for op in Read Write; do
        col() { awk -v i="$i" -v o="$op" -v c="$1" '$1 == i && $2 == o { print $c }' "$results" | measure_median; }
        printf '%-6s %-6s %9.1f %12.3f %10.3f %9.2f  %s\n' "" "$op" "$(col 3)" "$(col 4)" "$(col 5)" "$(col 6)" "${binaries[$i]}"
    done
done
