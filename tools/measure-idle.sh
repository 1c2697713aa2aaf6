#!/usr/bin/env bash
# Wake-ups of one or more Tavokit binaries sitting idle with the window
# open, side by side: with the keypad connected (the virtual keypad of
# tavokit-demo, after its read) or without one (-e TAVOKIT_SIM=none, or the
# real tavokit on a machine without the keypad).
#
#   tools/measure-idle.sh [-d seconds=30] [-n rounds=1] [-e VAR=value]... <binary>...
#
# Each run waits until the program has settled (the read done, "avtiveindex"
# in the log, or the first attempt to open the keypad failed), 3 s more,
# then counts for the given seconds:
#   wake/s   voluntary context switches of all its threads per second
#            (/proc/<pid>/task/*/status, before and after): a thread
#            switches out voluntarily each time it goes to sleep, so each
#            one is a sleep that a wake-up ended. Threads that end within
#            the window are missed; "threads" shows the count before → after.
#   cs/s     all context switches of all threads per second, from perf stat
#            (context-switches, threads that start or end in the window
#            included; involuntary ones counted too), when perf is here.
# and lists the threads that woke, by name. The binaries run one after the
# other, interleaved, under one Xvfb; nothing else of the script runs while
# it counts.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/measure/common.sh"
measure_under_xvfb "$0" "$@"

seconds=30 rounds=1 envs=()
while getopts "d:n:e:" opt; do
    case $opt in
        d) seconds=$OPTARG ;;
        n) rounds=$OPTARG ;;
        e) envs+=("$OPTARG") ;;
        *) sed -n '2,22p' "$0" >&2; exit 64 ;;
    esac
done
shift $((OPTIND - 1))
measure_binaries 22 "$@"
measure_build_helpers "${binaries[0]}"

have_perf=""
if command -v perf >/dev/null && perf stat -e context-switches -- true >/dev/null 2>&1; then
    have_perf=1
fi
measure_init
results=$measure_tmp/results

# "tid name voluntary" for every thread of the process.
thread_switches() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v tid="${task##*/}" '/^Name:/ { n = $2 } /^voluntary_ctxt_switches:/ { v = $2 }
            END { print tid, n, v }' "$task/status" 2>/dev/null || true
    done
}

echo "# $(date -Is) $(uname -r), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# env: ${envs[*]:-(none)}; $seconds s per run; rounds $rounds"
for ((round = 1; round <= rounds; round++)); do
    order=$(seq 0 $((${#binaries[@]} - 1)))
    ((round % 2 == 0)) && order=$(tac <<<"$order")
    for i in $order; do
        binary=${binaries[$i]}
        measure_start "$binary" "${envs[@]}" || exit 1
        for ((w = 0; w < 1500; w++)); do
            grep -qE 'avtiveindex|Open TAVOL hid device fail' "$(measure_log)" 2>/dev/null && break
            sleep 0.02
        done
        state=$(grep -qF avtiveindex "$(measure_log)" && echo keypad || echo "no keypad")
        sleep 3
        before=$(thread_switches "$run_pid")
        if [[ -n $have_perf ]]; then
            perf stat -x, -e context-switches -p "$run_pid" -o "$run_home/perf.out" -- sleep "$seconds"
            cs=$(awk -F, '/context-switches/ { print $1 }' "$run_home/perf.out")
        else
            sleep "$seconds"
            cs=nan
        fi
        after=$(thread_switches "$run_pid")
        measure_stop
        wake=$(join <(sort <<<"$before") <(sort <<<"$after") | awk '{ s += $5 - $3 } END { print s + 0 }')
        threads="$(wc -l <<<"$before")→$(wc -l <<<"$after")"
        printf 'round %d  %-9s wake/s %6.2f  cs/s %6s  threads %s  %s\n' "$round" "$state" \
            "$(awk -v w="$wake" -v s="$seconds" 'BEGIN { print w / s }')" \
            "$(awk -v c="$cs" -v s="$seconds" 'BEGIN { if (c == "nan") print "nan"; else printf "%.2f", c / s }')" "$threads" "$binary"
        join <(sort <<<"$before") <(sort <<<"$after") |
            awk -v s="$seconds" '$5 > $3 { printf "          %-16s %7.2f/s\n", $2, ($5 - $3) / s }' | sort -k2 -gr
        echo "$i $wake $cs" >>"$results"
    done
done

echo
printf '%-7s %8s %8s  %s\n' median wake/s cs/s program
for i in "${!binaries[@]}"; do
    col() { awk -v i="$i" -v c="$1" '$1 == i { print $c }' "$results" | measure_median; }
    awk -v w="$(col 2)" -v c="$(col 3)" -v s="$seconds" -v n="${binaries[$i]}" \
        'BEGIN { printf "%-7s %8.2f %8s  %s\n", "", w / s, (c == "nan" ? "nan" : sprintf("%.2f", c / s)), n }'
done
