#!/usr/bin/env bash
# Start-up of one or more Tavokit binaries against the floor: an empty Qt
# Widgets window of the same size, built here from tools/measure/emptywindow.cpp
# with the program's build type and run, as Tavokit runs itself, without
# the OpenGL integration (QT_XCB_GL_INTEGRATION=none).
#
#   tools/measure-startup.sh [-n rounds=5] [-w warm-up rounds=1] [-m seconds=2]
#                            [-e VAR=value]... <binary>...
#
# All programs run under one Xvfb, one after the other and interleaved: a
# round starts each once, in an order that alternates from round to round.
# The warm-up rounds are not counted. For each run:
#   map     ms from the exec of the program to the MapNotify of its window
#           (tools/measure/mapwait: an X event, not polling; under 1 ms)
#   paint   ms from the exec to the first drawing into that window (Damage)
#   anon    kB of private anonymous memory (smaps_rollup "Anonymous") the
#           given seconds after the map
# TAVOKIT_MEASURE_COMPOSITOR=1 in front runs them with a compositing manager
# (see tools/measure/common.sh).
# Then the medians and each binary's ratio to the floor. -e sets an
# environment variable for every run (e.g. -e TAVOKIT_SIM=none: no keypad).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/measure/common.sh"
measure_under_xvfb "$0" "$@"

rounds=5 warmups=1 settle=2 envs=()
while getopts "n:w:m:e:" opt; do
    case $opt in
        n) rounds=$OPTARG ;;
        w) warmups=$OPTARG ;;
        m) settle=$OPTARG ;;
        e) envs+=("$OPTARG") ;;
        *) sed -n '2,24p' "$0" >&2; exit 64 ;;
    esac
done
shift $((OPTIND - 1))
measure_binaries 24 "$@"

measure_build_helpers "${binaries[0]}"

programs=("$measure_tools/emptywindow" "${binaries[@]}")
names=("floor")
for b in "${binaries[@]}"; do names+=("$b"); done
measure_init
results=$measure_tmp/results

echo "# $(date -Is) $(uname -r), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# env: ${envs[*]:-(none)}; rounds $rounds after $warmups warm-up; memory ${settle} s after the map; compositing manager: $([[ -n ${TAVOKIT_MEASURE_COMPOSITOR:-} ]] && echo xcompmgr || echo none)"
printf '%-6s %-5s %9s %9s %9s  %s\n' round run map_ms paint_ms anon_kB program
for ((round = 1 - warmups; round <= rounds; round++)); do
    order=$(seq 0 $((${#programs[@]} - 1)))
    ((round % 2 == 0)) && order=$(tac <<<"$order")
    for i in $order; do
        measure_start "${programs[$i]}" "${envs[@]}" || exit 1
        measure_sleep_after_map "$settle"
        anon=$(measure_anon_kb "$run_pid")
        measure_stop
        label=$round
        ((round < 1)) && label=warmup
        printf '%-6s %-5s %9.2f %9.2f %9d  %s\n' "$label" "$i" "$run_mapped_ms" "$run_painted_ms" "$anon" "${names[$i]}"
        ((round >= 1)) && echo "$i $run_mapped_ms $run_painted_ms $anon" >>"$results"
    done
done

echo
printf '%-6s %15s %9s %9s %7s %7s  %s\n' median map_ms paint_ms anon_MB map_x paint_x program
floor_map="" floor_paint=""
for i in "${!programs[@]}"; do
    col() { awk -v i="$i" -v c="$1" '$1 == i { print $c }' "$results" | measure_median; }
    map=$(col 2) paint=$(col 3) anon=$(col 4)
    if [[ -z $floor_map ]]; then floor_map=$map floor_paint=$paint; fi
    awk -v n="${names[$i]}" -v m="$map" -v p="$paint" -v a="$anon" -v fm="$floor_map" -v fp="$floor_paint" \
        'BEGIN { printf "%-6s %15.1f %9.1f %9.1f %7.2f %7.2f  %s\n", "", m, p, a / 1024, m / fm, (fp > 0 ? p / fp : 0), n }'
done
