#!/usr/bin/env bash
# Measures, over several runs under Xvfb, the time from process start to the
# main window being mapped on screen, and the peak resident memory (VmHWM)
# a few seconds later. Prints every run and the medians.
#   tools/measure-startup.sh <binary> [runs=5] [settle-seconds=6]
set -euo pipefail
binary=$(readlink -f "$1")
runs=${2:-5}
settle=${3:-6}

run_once() {
    local home
    home=$(mktemp -d)
    mkdir -m 700 "$home/run"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run "$binary" >/dev/null 2>&1 &
    local pid=$! start now
    start=$(date +%s%N)
    # Poll until a top-level window of the program is viewable.
    while :; do
        if xwininfo -root -children 2>/dev/null | grep -q '"Tavo'; then
            id=$(xwininfo -root -children | grep '"Tavo' | head -1 | awk '{print $1}')
            if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
                break
            fi
        fi
        now=$(date +%s%N)
        if (( (now - start) > 30000000000 )); then echo "timeout" >&2; break; fi
        sleep 0.005
    done
    now=$(date +%s%N)
    local shown_ms=$(( (now - start) / 1000000 ))
    sleep "$settle"
    local hwm
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    rm -rf "$home"
    echo "$shown_ms $hwm"
}

export -f run_once
results=()
for ((i = 1; i <= runs; i++)); do
    r=$(run_once)
    echo "run $i: window shown after ${r% *} ms, peak memory ${r#* } kB"
    results+=("$r")
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
printf '%s\n' "${results[@]}" | awk '{print $1}' | median | xargs -I{} echo "median time to window: {} ms"
printf '%s\n' "${results[@]}" | awk '{print $2}' | median | xargs -I{} echo "median peak memory: {} kB"
