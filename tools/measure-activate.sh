#!/usr/bin/env bash
# Latency of `tavokit activate SLOT` through a running window, the figure
# that matters when the command is bound to window-manager events: from
# the start of the command to the activation frame reaching the keypad.
#
#   tools/measure-activate.sh [-n rounds=30] [-p pause-ms=300] [-a rounds-alone=0] <binary>
#
# The binary is one built on the virtual keypad (tavokit-demo). Its window
# runs under Xvfb with a private HOME; the keypad writes every frame it
# accepts to a trace with steady-clock times (TAVOKIT_SIM trace=<file>).
# Each round runs `<binary> activate SLOT` (slots 2, 3, 1, 2, ...) under
# tools/measure/stampexec, which notes the command's start and end on the
# same clock, and pauses between rounds as a user switching applications
# would. For each round:
#   frame_ms  from the command's start to the keypad's select-slot frame
#   total_ms  from the command's start to its end (the answer printed)
# Then median, 90th percentile and maximum. With -a, that many rounds more
# with the window closed, each command opening the keypad itself (for
# comparison).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/measure/common.sh"
measure_under_xvfb "$0" "$@"

rounds=30 pause_ms=300 alone=0
while getopts "n:p:a:" opt; do
    case $opt in
        n) rounds=$OPTARG ;;
        p) pause_ms=$OPTARG ;;
        a) alone=$OPTARG ;;
        *) sed -n '2,20p' "$0" >&2; exit 64 ;;
    esac
done
shift $((OPTIND - 1))
measure_binaries 20 "$@"
binary=${binaries[0]}
measure_build_helpers "$binary"
measure_init

home=$measure_tmp/home
mkdir -p "$home/Documents"
mkdir -m 700 "$home/run"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run TMPDIR=$measure_tmp/tmp
export QT_XCB_GL_INTEGRATION=none
trace=$measure_tmp/frames.trace
export TAVOKIT_SIM=bluetooth,state=$measure_tmp/keypad.state,trace=$trace
log=$home/Documents/Velmora/Tavo/log.txt
results=$measure_tmp/results
window_pid=""

stop_window() {
    [[ -n $window_pid ]] || return 0
    kill -TERM "$window_pid" 2>/dev/null || true
    wait "$window_pid" 2>/dev/null || true
    window_pid=""
}
trap 'stop_window; measure_cleanup' EXIT

# measure_round <label> <slot>: one command; appends "frame_ms total_ms".
# The log must show the command carried out where the label says.
measure_round() {
    local label=$1 slot=$2 before stamp start end status frame where carried
    where="in the window"
    [[ $label == alone ]] && where=alone
    carried=$(grep -c "command \"activate\" $where" "$log" || true)
    before=$(wc -l <"$trace" 2>/dev/null || echo 0)
    stamp=$("$measure_tools/stampexec" "$binary" activate "$slot" 2>&1 >/dev/null | grep '^stampexec ' || true)
    read -r start end status < <(sed -E 's/.*start_ns=([0-9]+) end_ns=([0-9]+) status=([0-9]+).*/\1 \2 \3/' <<<"$stamp")
    if [[ ${status:-1} != 0 ]]; then
        echo "measure: activate $slot failed (status ${status:-?}); the log: $log" >&2
        exit 1
    fi
    # The first select-slot frame (command byte 09) after the command began.
    frame=$(tail -n +"$((before + 1))" "$trace" | awk 'substr($2, 5, 2) == "09" { print $1; exit }')
    if [[ -z $frame ]]; then
        echo "measure: no select-slot frame for activate $slot" >&2
        exit 1
    fi
    if (($(grep -c "command \"activate\" $where" "$log") != carried + 1)); then
        echo "measure: activate $slot was not carried out $where; the log: $log" >&2
        exit 1
    fi
    awk -v l="$label" -v s="$slot" -v f="$frame" -v a="$start" -v e="$end" 'BEGIN {
        printf "%-7s %4d %9.2f %9.2f\n", l, s, (f - a) / 1e6, (e - a) / 1e6 }'
    awk -v l="$label" -v f="$frame" -v a="$start" -v e="$end" \
        'BEGIN { printf "%s %.3f %.3f\n", l, (f - a) / 1e6, (e - a) / 1e6 }' >>"$results"
}

summary() {
    local label=$1 column
    for column in 2 3; do
        awk -v l="$label" -v c="$column" '$1 == l { print $c }' "$results" | sort -n |
            awk -v c="$column" '{ v[NR] = $1 } END {
                if (NR == 0) exit
                r = 0.9 * NR; p90 = v[(r == int(r)) ? r : int(r) + 1]
                printf "%s median %.2f  p90 %.2f  max %.2f  (n=%d)\n",
                    (c == 2 ? "frame_ms" : "total_ms"), (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), p90, v[NR], NR }'
    done
}

echo "# $(date -Is) $(uname -r), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# $binary; rounds $rounds, ${pause_ms} ms apart; alone $alone"

# The window, up once it has read the keypad and answers a command.
"$binary" >/dev/null 2>&1 &
window_pid=$!
waited=0
until grep -q 'command "status" in the window' "$log" 2>/dev/null && "$binary" status >/dev/null 2>&1; do
    kill -0 "$window_pid" 2>/dev/null || { echo "measure: the window ended; the log: $log" >&2; exit 1; }
    ((waited++ < 300)) || { echo "measure: the window did not come up" >&2; exit 1; }
    grep -q 'command "status" in the window' "$log" 2>/dev/null || "$binary" status >/dev/null 2>&1 || true
    sleep 0.2
done

printf '%-7s %4s %9s %9s\n' round slot frame_ms total_ms
slot=1
for ((round = 1; round <= rounds; round++)); do
    slot=$((slot % 3 + 1))
    measure_round window "$slot"
    sleep "$(awk -v p="$pause_ms" 'BEGIN { print p / 1000 }')"
done
stop_window

for ((round = 1; round <= alone; round++)); do
    slot=$((slot % 3 + 1))
    measure_round alone "$slot"
done

echo
echo "through the running window:"
summary window
if ((alone > 0)); then
    echo "without a window (each command opens the keypad):"
    summary alone
fi
