#!/usr/bin/env bash
# A read of the virtual keypad in the running program, for one or more
# tavokit-demo binaries: the memory after it with a full local store, how
# long it took, and the system calls of its pacing.
#
#   tools/measure-read.sh [-n rounds=3] [-c stored configurations=100]
#                         [-m seconds=2] [-e VAR=value]... <tavokit-demo>...
#
# Each binary starts with a private HOME whose store holds the given number
# of configurations; the virtual keypad (present from the start unless -e
# TAVOKIT_SIM=... says otherwise) is read 2 s after the start, and the
# program merges the three configurations it read into the store and fills
# both pages. The binaries run one after the other, interleaved, under one
# Xvfb. Every round makes, for each binary:
#   a plain run:  anon  kB of private anonymous memory (smaps_rollup
#                       "Anonymous") the given seconds after the read ended
#                       (the log's "avtiveindex", when the window fills its
#                       pages);
#                 read  ms from "direct get tavo config" to "get hid config
#                       count:" in the log (the read task from its start to
#                       its end, on the log's millisecond clock; the
#                       median is of the plain runs);
#   a perf run:   yield/sleep  sched_yield and nanosleep/clock_nanosleep
#                       calls of all threads from the window's map to the
#                       end of the read (perf stat on the syscall trace
#                       points; nearly no cost to the program), when perf
#                       can count them here;
#   a strace run: the same calls counted by strace -f -c (every call stops
#                       the thread, so a busy-wait makes fewer calls under
#                       strace than without it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/measure/common.sh"
measure_under_xvfb "$0" "$@"

rounds=3 seed=100 settle=2 envs=()
while getopts "n:c:m:e:" opt; do
    case $opt in
        n) rounds=$OPTARG ;;
        c) seed=$OPTARG ;;
        m) settle=$OPTARG ;;
        e) envs+=("$OPTARG") ;;
        *) sed -n '2,29p' "$0" >&2; exit 64 ;;
    esac
done
shift $((OPTIND - 1))
measure_binaries 29 "$@"
measure_build_helpers "${binaries[0]}"
measure_seed=$seed

calls="sched_yield nanosleep clock_nanosleep"
have_perf=""
if command -v perf >/dev/null && perf stat -e syscalls:sys_enter_sched_yield -- true >/dev/null 2>&1; then
    have_perf=1
fi
have_strace=""
command -v strace >/dev/null && have_strace=1
measure_init
results=$measure_tmp/results

# Milliseconds between the first log lines holding two texts.
log_ms_between() {
    awk -v a="$1" -v b="$2" '
        function ms(line) { split(substr(line, 12, 12), t, ":"); return ((t[1] * 60 + t[2]) * 60 + t[3]) * 1000 + t[4] }
        index($0, a) && !ta { ta = ms($0) }
        index($0, b) && !tb { tb = ms($0) }
        END { if (ta && tb) print tb - ta; else print "nan" }' "$(measure_log)"
}

# Counts the calls from now to the end of the read with a counter started
# by the function given; prints "yield sleep".
count_calls() {
    local how=$1 out=$run_home/count.out counter
    if [[ $how == perf ]]; then
        perf stat -x, -o "$out" -p "$run_pid" \
            -e syscalls:sys_enter_sched_yield,syscalls:sys_enter_nanosleep,syscalls:sys_enter_clock_nanosleep &
    else
        strace -f -c -o "$out" -e trace=${calls// /,} -p "$run_pid" 2>/dev/null &
    fi
    counter=$!
    measure_wait_log "get hid config count:" 30 || { kill -INT "$counter"; echo "nan nan"; return; }
    kill -INT "$counter"
    wait "$counter" 2>/dev/null || true
    if [[ $how == perf ]]; then
        awk -F, '/sys_enter_sched_yield/ { y = $1 } /sys_enter_(clock_)?nanosleep/ { s += $1 } END { print y + 0, s + 0 }' "$out"
    else
        awk '$NF == "sched_yield" { y = $4 } $NF ~ /nanosleep$/ { s += $4 } END { print y + 0, s + 0 }' "$out"
    fi
}

echo "# $(date -Is) $(uname -r), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# env: ${envs[*]:-(none)}; $seed stored configurations; rounds $rounds; memory ${settle} s after the read"
echo "# counting: ${have_perf:+perf }${have_strace:+strace}"
printf '%-5s %-3s %-7s %9s %9s %9s %9s  %s\n' round run kind read_ms anon_kB yield sleep program
for ((round = 1; round <= rounds; round++)); do
    order=$(seq 0 $((${#binaries[@]} - 1)))
    ((round % 2 == 0)) && order=$(tac <<<"$order")
    for i in $order; do
        binary=${binaries[$i]}
        measure_start "$binary" "${envs[@]}" || exit 1
        if measure_wait_log "avtiveindex" 30; then
            sleep "$settle"
            anon=$(measure_anon_kb "$run_pid")
            read_ms=$(log_ms_between "direct get tavo config" "get hid config count:")
        else
            anon=nan read_ms=nan
        fi
        measure_stop
        printf '%-5s %-3s %-7s %9s %9s %9s %9s  %s\n' "$round" "$i" plain "$read_ms" "$anon" - - "$binary"
        echo "$i plain $read_ms $anon" >>"$results"
        for how in ${have_perf:+perf} ${have_strace:+strace}; do
            measure_start "$binary" "${envs[@]}" || exit 1
            read -r yields sleeps < <(count_calls "$how")
            read_ms=$(log_ms_between "direct get tavo config" "get hid config count:")
            measure_stop
            printf '%-5s %-3s %-7s %9s %9s %9s %9s  %s\n' "$round" "$i" "$how" "$read_ms" - "$yields" "$sleeps" "$binary"
            echo "$i $how $read_ms $yields $sleeps" >>"$results"
        done
    done
done

echo
printf '%-7s %9s %9s %12s %12s %12s %12s  %s\n' median read_ms anon_MB yield_perf sleep_perf yield_strace sleep_strace program
for i in "${!binaries[@]}"; do
    col() { awk -v i="$i" -v k="$1" -v c="$2" '$1 == i && $2 == k { print $c }' "$results" | measure_median; }
    read_ms=$(col plain 3)
    printf '%-7s %9s %9s %12s %12s %12s %12s  %s\n' "" "$read_ms" "$(awk -v a="$(col plain 4)" 'BEGIN { printf "%.1f", a / 1024 }')" \
        "$(col perf 4)" "$(col perf 5)" "$(col strace 4)" "$(col strace 5)" "${binaries[$i]}"
done
