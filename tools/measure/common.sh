# Shared by the measuring scripts in tools/ (sourced, not run).
#
# Every run of a program gets a private HOME (documents, log, settings,
# caches), so runs never see each other or the user's files. The runs of one
# measurement share a private TMPDIR: the program's single-instance check
# never meets another copy that happens to run on the machine, and it finds
# the key files of the copies run (and stopped) before it, so it can clear
# what they left. The program is started by mapwait, which reports when its
# window is mapped and first drawn.

measure_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Re-runs the calling script under its own Xvfb (one display for the whole
# measurement) unless it already runs under one that we started.
# Installs what the tools need first (tools/ensure-deps.sh run).
# TAVOKIT_MEASURE_COMPOSITOR=1 runs a compositing manager (xcompmgr) on that
# display, as on a desktop: the window is then see-through around its panel
# and draws its shadow.
measure_under_xvfb() {
    if [[ -z ${TAVOKIT_MEASURE_XVFB:-} ]]; then
        "$measure_repo/tools/ensure-deps.sh" run
        TAVOKIT_MEASURE_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten tcp' "$@"
    fi
    if [[ -n ${TAVOKIT_MEASURE_COMPOSITOR:-} ]]; then
        if ! command -v xcompmgr >/dev/null; then
            echo "TAVOKIT_MEASURE_COMPOSITOR needs xcompmgr (apt-get install xcompmgr)" >&2
            exit 69
        fi
        xcompmgr &
        measure_compositor_pid=$!
        sleep 0.5
    fi
}

# measure_binaries <path>...: the programs to measure, as absolute paths,
# in the array binaries; prints the usage (lines 2 to the given one of the
# calling script) and exits when there is none.
measure_binaries() {
    local usage_end=$1 b
    shift
    if [[ $# -lt 1 ]]; then
        sed -n "2,${usage_end}p" "$0" >&2
        exit 64
    fi
    binaries=()
    for b in "$@"; do binaries+=("$(readlink -f "$b")"); done
}

# Makes the measurement's private folder (measure_tmp) and removes it, with
# the shared memory and semaphores of the programs it served, at exit.
measure_init() {
    measure_tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavokit-measure.XXXXXX")
    mkdir -p "$measure_tmp/tmp"
    trap measure_cleanup EXIT
}

# The programs are stopped with SIGTERM, which leaves the single-instance
# segment and its semaphore behind; their keys come from the key files in
# the shared TMPDIR (ftok: project 'Q', device and inode of the file).
measure_cleanup() {
    local file dev ino key
    if [[ -n ${measure_compositor_pid:-} ]]; then
        kill -TERM "$measure_compositor_pid" 2>/dev/null || true
    fi
    # A measurement that stopped half-way leaves no program running.
    if [[ -n ${run_pid:-} ]]; then
        kill -TERM "$run_pid" 2>/dev/null || true
        wait "$run_waiter" 2>/dev/null || true
    fi
    for file in "$measure_tmp"/tmp/qipc_*; do
        [[ -e $file ]] || continue
        read -r dev ino < <(stat -c '%d %i' "$file")
        key=$(printf '0x%08x' $(((0x51 << 24) | ((dev & 0xff) << 16) | (ino & 0xffff))))
        if [[ ${file##*/} == qipc_sharedmemory_* ]]; then
            ipcs -m | awk -v k="$key" '$1 == k && $6 == 0 { found = 1 } END { exit !found }' && ipcrm -M "$key" 2>/dev/null
        else
            ipcrm -S "$key" 2>/dev/null
        fi
    done
    rm -rf "$measure_tmp"
}

# Builds the helpers (the empty window and mapwait) with the build type of
# the program measured, read from the CMakeCache.txt beside it when there
# is one. Sets measure_tools to the folder holding them.
measure_build_helpers() {
    local binary=$1 type=RelWithDebInfo cache
    cache=$(dirname "$binary")/CMakeCache.txt
    if [[ -f $cache ]]; then
        type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache")
        type=${type:-RelWithDebInfo}
    fi
    measure_tools=${TAVOKIT_MEASURE_BUILD:-$measure_repo/build-measure}/$type
    mkdir -p "$measure_tools"
    if ! cmake -S "$measure_repo/tools/measure" -B "$measure_tools" -DCMAKE_BUILD_TYPE="$type" >"$measure_tools.log" 2>&1; then
        cat "$measure_tools.log" >&2
        echo "measure: configuring the helpers failed (tools/ensure-deps.sh run installs what they need)" >&2
        exit 1
    fi
    cmake --build "$measure_tools" -j 2 >>"$measure_tools.log" 2>&1 || { cat "$measure_tools.log" >&2; exit 1; }
}

# measure_seed_store <file> <count>
# Writes a local configuration store of count configurations, each with its
# 27 slots filled (modifiers, keys, English and Chinese descriptions), as
# the program writes it.
measure_seed_store() {
    local file=$1 count=$2 i b a n comment sep
    mkdir -p "$(dirname "$file")"
    {
        echo "["
        for ((i = 1; i <= count; i++)); do
            printf '    {\n        "duration": %d,\n        "keys": [\n' $((100 + i))
            n=0
            for b in 0 1 2 3 4 5 6 7 8; do
                for a in 1 2 3; do
                    n=$((n + 1))
                    comment="Brush $i.$n" sep=,
                    ((n % 3 == 0)) && comment="画笔 $i"
                    ((n == 27)) && sep=""
                    printf '            {\n                "buttonType": %d,\n                "comment": "%s",\n                "controlSort": %d,\n                "keyValue": %d\n            }%s\n' \
                        $(((b << 8) | a)) "$comment" $(((i + n) % 16)) $((4 + (i * 7 + n) % 90)) "$sep"
                done
            done
            sep=,
            ((i == count)) && sep=""
            printf '        ],\n        "macmode": %s,\n        "name": "Config %03d"\n    }%s\n' \
                "$( ((i % 2 == 0)) && echo true || echo false)" "$i" "$sep"
        done
        echo "]"
    } >"$file"
}

# measure_start <binary> [VAR=value...]
# Starts the program with a fresh private HOME and waits for its window.
# With measure_seed set to a number, the HOME's store holds that many
# configurations before the program starts.
# Sets run_home, run_pid, run_waiter, run_mapped_ms, run_painted_ms.
# Returns 1 (and cleans up) when no window came.
measure_start() {
    # A copy that ends before its window without a log has met a leftover
    # of another program in its single-instance check (a key file whose
    # freed inode the system gave to ours); it leaves its key file behind,
    # through which the next start clears the leftover: try once more.
    measure_start_once "$@" && return 0
    [[ $run_line == exited && ! -f $(measure_log) ]] || return 1
    rm -rf "$run_home"
    measure_start_once "$@" && return 0
    echo "measure: $1: ended twice before its window, without a log (another copy running?)" >&2
    rm -rf "$run_home"
    return 1
}

measure_start_once() {
    local binary=$1
    shift
    run_home=$(mktemp -d "$measure_tmp/home.XXXXXX")
    mkdir -p "$run_home/Documents"
    mkdir -m 700 "$run_home/runtime"
    if ((${measure_seed:-0} > 0)); then
        measure_seed_store "$run_home/Documents/Velmora/Tavo/tavoLocalConfig.json" "$measure_seed"
    fi
    env HOME="$run_home" XDG_CONFIG_HOME="$run_home/.config" XDG_DATA_HOME="$run_home/.local/share" \
        XDG_CACHE_HOME="$run_home/.cache" XDG_RUNTIME_DIR="$run_home/runtime" TMPDIR="$measure_tmp/tmp" QT_XCB_GL_INTEGRATION=none "$@" \
        "$measure_tools/mapwait" -t 30 -o "$run_home/mapwait.out" -- "$binary" >"$run_home/output.txt" 2>&1 &
    run_waiter=$!
    local line=""
    run_line=""
    until [[ -s $run_home/mapwait.out ]]; do
        kill -0 "$run_waiter" 2>/dev/null || break
        sleep 0.01
    done
    [[ -s $run_home/mapwait.out ]] && line=$(head -1 "$run_home/mapwait.out")
    run_line=$line
    if [[ $line != pid=* ]]; then
        wait "$run_waiter" 2>/dev/null || true
        if [[ $line == exited && ! -f $(measure_log) ]]; then
            return 1
        fi
        echo "measure: $binary: no window ($line)" >&2
        sed 's/^/    /' "$run_home/output.txt" >&2
        [[ -f $(measure_log) ]] && sed 's/^/    log: /' "$(measure_log)" >&2
        rm -rf "$run_home"
        return 1
    fi
    run_pid=$(sed -n 's/.*pid=\([0-9]*\).*/\1/p' <<<"$line")
    run_mapped_ms=$(sed -n 's/.*mapped_ms=\([0-9.-]*\).*/\1/p' <<<"$line")
    run_painted_ms=$(sed -n 's/.*painted_ms=\([0-9.-]*\).*/\1/p' <<<"$line")
}

# Sleeps until the given number of seconds after the window was mapped
# (the waiter reports at the first paint, a little after the map).
measure_sleep_after_map() {
    local seconds=$1
    awk -v s="$seconds" -v m="$run_mapped_ms" -v p="$run_painted_ms" \
        'BEGIN { d = s - (p > m ? (p - m) / 1000 : 0); printf "%.3f\n", (d > 0 ? d : 0) }' | xargs sleep
}

# Private anonymous memory of a process, in kB: the "Anonymous" line of
# /proc/<pid>/smaps_rollup, every page of the process not backed by a file
# (heap, thread stacks, anonymous mappings, and the pages of private file
# mappings that it wrote to, such as relocated library data). Shared memory
# segments (the X server's image buffers) are not in it.
measure_anon_kb() { awk '/^Anonymous:/ { print $2 }' "/proc/$1/smaps_rollup"; }
measure_private_dirty_kb() { awk '/^Private_Dirty:/ { print $2 }' "/proc/$1/smaps_rollup"; }
measure_rss_kb() { awk '/^Rss:/ { print $2 }' "/proc/$1/smaps_rollup"; }

# The program's log file in the private HOME.
measure_log() { echo "$run_home/Documents/Velmora/Tavo/log.txt"; }

# Waits until the log holds a line with the text (at most the given
# seconds, default 30). Returns 1 on timeout or when the program ended.
measure_wait_log() {
    local text=$1 limit=${2:-30} log waited=0
    log=$(measure_log)
    until [[ -f $log ]] && grep -qF -- "$text" "$log"; do
        kill -0 "$run_pid" 2>/dev/null || return 1
        sleep 0.02
        waited=$((waited + 1))
        ((waited < limit * 50)) || return 1
    done
}

# Stops the program and removes its HOME.
measure_stop() {
    kill -TERM "$run_pid" 2>/dev/null || true
    wait "$run_waiter" 2>/dev/null || true
    run_pid=""
    rm -rf "$run_home"
}

# The median of the numbers on standard input (the lower middle one of an
# even count).
measure_median() { sort -g | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)]; else print "nan" }'; }
