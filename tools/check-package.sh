#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree and checks it:
# control fields and dependencies, the exact list of files with their modes,
# the udev rule, the desktop entry, the icons, the AppStream metainfo and the
# maintainer scripts. It then unpacks the package into a scratch root (never
# the machine's own root), checks that the installed program finds all its
# libraries and that it starts, and compares `cmake --install` with the
# package's contents.
#
#   tools/check-package.sh <build folder>
#
# Needs cpack, dpkg-dev (dpkg-shlibdeps), desktop-file-utils and appstream
# (tools/ensure-deps.sh package). Exits non-zero when any check fails.
set -uo pipefail

build=${1:?usage: tools/check-package.sh <build folder>}
build=$(cd "$build" && pwd) || exit 2

passed=0
failed=0
ok() { passed=$((passed + 1)); }
bad() {
    failed=$((failed + 1))
    echo "FAIL: $*" >&2
}
# check <description> <expected> <actual>
check() {
    if [[ "$2" == "$3" ]]; then ok; else bad "$1: expected '$2', got '$3'"; fi
}
# expect <description> <command...>: the command must succeed.
expect() {
    local what=$1
    shift
    if "$@"; then ok; else bad "$what"; fi
}
finish() {
    echo "$passed passed, $failed failed"
    [[ $failed -eq 0 ]]
    exit
}
die() {
    bad "$*"
    finish
}

cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt" | head -n 1
}

# --- What is needed --------------------------------------------------------

[[ -f "$build/CMakeCache.txt" ]] || die "$build is not a configured build folder"
src=$(cache_value CMAKE_HOME_DIRECTORY)
version=$(cache_value CMAKE_PROJECT_VERSION)
cpack=$(cache_value CMAKE_CPACK_COMMAND)
cmake=$(cache_value CMAKE_COMMAND)
[[ -n "$version" ]] || die "no project version in the build's cache"
[[ -x "$build/tavokit" ]] || die "$build/tavokit is missing: build the tavokit target first"
[[ -f "$build/CPackConfig.cmake" ]] || die "$build/CPackConfig.cmake is missing: packaging/Packaging.cmake was not included"

missing=()
for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli readelf nm ldd od; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
[[ ${#missing[@]} -eq 0 ]] ||
    die "missing tools: ${missing[*]} (tools/ensure-deps.sh package installs dpkg-dev, desktop-file-utils, appstream)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavokit-package.XXXXXX") || exit 2
app_pid=
# Ends the started program with SIGTERM, as a session's end does.
stop_app() {
    [[ -n "$app_pid" ]] || return 0
    if kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid"
        wait "$app_pid" 2>/dev/null
    else
        sed 's/^/  tavokit: /' "$scratch/app.out" >&2
    fi
    app_pid=
}
cleanup() {
    stop_app >/dev/null 2>&1
    rm -rf "$scratch"
}
trap cleanup EXIT

arch=$(dpkg --print-architecture)
app_id=org.example.tavokit
desktop_id=tavokit.desktop
icon_sizes=(16 24 32 48 64 128 256)

# --- Building the package --------------------------------------------------

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    die "cpack failed"
fi
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || die "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
check "package file name" "tavokit_${version}-1_${arch}.deb" "$(basename "$deb")"

# --- Control fields --------------------------------------------------------

field() { dpkg-deb -f "$deb" "$1"; }
check "Package" "tavokit" "$(field Package)"
check "Version" "${version}-1" "$(field Version)"
check "Architecture" "$arch" "$(field Architecture)"
check "Section" "utils" "$(field Section)"
check "Priority" "optional" "$(field Priority)"
expect "Maintainer is a name with an address: '$(field Maintainer)'" \
    grep -qE '^[^<]+ <[^@> ]+@[^@> ]+>$' <<<"$(field Maintainer)"
expect "Homepage is an https address: '$(field Homepage)'" grep -qE '^https://[^ ]+$' <<<"$(field Homepage)"
summary=$(field Description | head -n 1)
expect "Description has a summary line under 80 characters: '$summary'" \
    test -n "$summary" -a "${#summary}" -lt 80
expect "Description has a long part" test "$(field Description | wc -l)" -gt 3

# The alternatives of each entry of a Depends-like field, without versions:
# one entry a line, its alternatives separated by spaces.
entries_of() {
    tr ',' '\n' <<<"$1" | sed -e 's/([^)]*)//g' -e 's/:any//g' -e 's/|/ /g' | xargs -L 1 | sed '/^$/d'
}
# has_name <name> <entries>: one of the entries offers <name>.
has_name() {
    awk -v name="$1" '{ for (i = 1; i <= NF; i++) if ($i == name) found = 1 } END { exit !found }' <<<"$2"
}
depends=$(entries_of "$(field Depends)")
recommends=$(entries_of "$(field Recommends)")

# The package that owns a file, trying the merged-/usr aliases of its path.
owner_of() {
    local path=$1 p out
    for p in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr$path"; do
        out=$(dpkg -S "$p" 2>/dev/null | grep -v '^diversion' | head -n 1)
        if [[ -n "$out" ]]; then
            echo "${out%%:*}"
            return 0
        fi
    done
    return 1
}

# Every library the program links comes from a package it depends on, and
# it depends on nothing else.
mapfile -t needed < <(readelf -d "$build/tavokit" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
# The real program reaches the keypad through the system's hidapi with the
# hidraw backend (the one that also sees the keypad over Bluetooth); the
# virtual keypad, which defines hidapi's functions itself, belongs only to
# tavokit-demo.
check "hidapi functions defined inside the program (the virtual keypad)" "" \
    "$(nm "$build/tavokit" 2>/dev/null | awk '$2 ~ /^[TW]$/ && $3 ~ /^hid_(init|enumerate|open_path|get_feature_report|send_feature_report)$/ { print $3 }' | xargs)"
if nm -D --undefined-only "$build/tavokit" | grep -q ' hid_'; then
    expect "the program links libhidapi-hidraw.so.0" grep -qx 'libhidapi-hidraw.so.0' < <(printf '%s\n' "${needed[@]}")
else
    echo "NOTE: the program calls no hidapi function yet, so the package does not depend on libhidapi-hidraw0"
fi
owners=()
for soname in "${needed[@]}"; do
    path=$(ldd "$build/tavokit" | awk -v lib="$soname" '$1 == lib && $3 ~ /^\// { print $3 }')
    if [[ -z "$path" ]]; then
        bad "$soname is not found on this machine"
        continue
    fi
    if owner=$(owner_of "$path"); then
        owners+=("$owner")
        expect "Depends names $owner (owner of $soname): $(field Depends)" has_name "$owner" "$depends"
    else
        bad "no Debian package owns $path ($soname)"
    fi
done
owner_set=$(printf '%s\n' "${owners[@]}" | sort -u)
while read -r entry; do
    [[ -z "$entry" ]] && continue
    satisfied=0
    for alternative in $entry; do
        grep -qx -- "$alternative" <<<"$owner_set" && satisfied=1
    done
    expect "Depends entry '$entry' owns none of the linked libraries" test $satisfied -eq 1
done <<<"$depends"
expect "Depends names no development package" test -z "$(tr ' ' '\n' <<<"$depends" | grep -- '-dev$')"

# Plug-ins that Qt loads at run time and no linker sees: the GIF reader for
# the animations and the xcb platform for an X11 or XWayland desktop.
for plugin in imageformats/libqgif.so platforms/libqxcb.so; do
    owner=$(dpkg -S "*/qt5/plugins/$plugin" 2>/dev/null | grep -v '^diversion' | head -n 1)
    owner=${owner%%:*}
    if [[ -z "$owner" ]]; then
        bad "no installed package provides the Qt plug-in $plugin"
    else
        expect "Depends names $owner, which provides $plugin" has_name "$owner" "$depends"
    fi
done
expect "Recommends fonts-noto-cjk for the Chinese texts" has_name fonts-noto-cjk "$recommends"

# --- Files, locations and modes --------------------------------------------

listing=$(dpkg-deb -c "$deb")
expected_files=(
    ./usr/bin/tavokit
    "./usr/share/applications/$desktop_id"
    "./usr/share/metainfo/$app_id.metainfo.xml"
    ./usr/share/icons/hicolor/scalable/apps/tavokit.svg
    ./usr/lib/udev/rules.d/70-tavokit.rules
    ./usr/share/bash-completion/completions/tavokit
)
for size in "${icon_sizes[@]}"; do
    expected_files+=("./usr/share/icons/hicolor/${size}x${size}/apps/tavokit.png")
done
actual_files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
wanted_files=$(printf '%s\n' "${expected_files[@]}" | sort)
if [[ "$actual_files" == "$wanted_files" ]]; then
    ok
else
    bad "the package's files differ from the expected list (< expected, > packaged):"
    diff <(echo "$wanted_files") <(echo "$actual_files") >&2
fi
check "entries not owned by root/root" "" "$(awk '$2 != "root/root" { print $6 }' <<<"$listing")"
check "mode of usr/bin/tavokit" "-rwxr-xr-x" "$(awk '$6 == "./usr/bin/tavokit" { print $1 }' <<<"$listing")"
check "data files not of mode -rw-r--r--" "" \
    "$(awk '$1 !~ /^d/ && $6 != "./usr/bin/tavokit" && $1 != "-rw-r--r--" { print $1, $6 }' <<<"$listing")"
check "folders not of mode drwxr-xr-x" "" "$(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $6 }' <<<"$listing")"

root=$scratch/root
control=$scratch/control
dpkg-deb -x "$deb" "$root" || die "dpkg-deb -x failed"
dpkg-deb -e "$deb" "$control" || die "dpkg-deb -e failed"

# --- The installed program -------------------------------------------------

program=$root/usr/bin/tavokit
check "libraries the installed program does not find" "" "$(ldd "$program" | grep 'not found')"
check "RPATH/RUNPATH of the installed program" "" "$(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)')"
check "debug sections left in the installed program" "" "$(readelf -S "$program" | grep -o '\.debug_[a-z]*' | sort -u)"

# Its command line needs no display: --version, --help and a usage error,
# with nothing but a PATH in the environment.
check "tavokit --version" "tavokit $version" "$(env -i PATH=/usr/bin:/bin "$program" --version 2>&1)"
help_text=$(env -i PATH=/usr/bin:/bin "$program" --help 2>&1)
check "exit code of tavokit --help" "0" "$?"
expect "tavokit --help reads like a manual page" grep -qzE 'NAME.*SYNOPSIS.*COMMANDS.*EXIT STATUS' <<<"$help_text"
env -i PATH=/usr/bin:/bin "$program" activate 9 >/dev/null 2>&1
check "exit code of a usage error" "2" "$?"

# It starts: on the offscreen platform, with a private home, runtime and
# temporary folder (its single-instance lock and socket live in the runtime
# folder), it writes its start line into the log in the documents folder and
# keeps running; ended by SIGTERM it leaves nothing in the runtime folder.
home=$scratch/home
mkdir -p "$home" "$scratch/tmp" "$scratch/runtime"
chmod 700 "$scratch/runtime"
log=$home/Documents/Velmora/Tavo/log.txt
env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    "$program" >"$scratch/app.out" 2>&1 &
app_pid=$!
started=0
for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    if grep -q 'App Start' "$log" 2>/dev/null; then
        started=1
        break
    fi
    sleep 0.2
done
if [[ $started -eq 1 ]]; then
    sleep 2
    if kill -0 "$app_pid" 2>/dev/null; then ok; else bad "the installed tavokit ended right after starting"; fi
else
    bad "the installed tavokit wrote no start line to $log"
fi
stop_app
check "files left in the runtime folder after SIGTERM" "" "$(ls -A "$scratch/runtime")"

# --- udev rule -------------------------------------------------------------

rule=$root/usr/lib/udev/rules.d/70-tavokit.rules
expect "the installed udev rule is packaging/udev/70-tavokit.rules" cmp -s "$src/packaging/udev/70-tavokit.rules" "$rule"
rules=$(grep -vE '^[[:space:]]*(#|$)' "$rule" 2>/dev/null)
expect "the udev rule has rules" test -n "$rules"
check "rules without TAG+=\"uaccess\"" "" "$(grep -v 'TAG+="uaccess"' <<<"$rules")"
check "rules outside the hidraw subsystem" "" "$(grep -v 'SUBSYSTEM=="hidraw"' <<<"$rules")"
check "rules that set a group" "" "$(grep -E 'GROUP[[:space:]]*:?=' <<<"$rules")"
check "rules that make a node writable for others" "" "$(grep -E 'MODE[[:space:]]*:?=[[:space:]]*"?0?[0-7][0-7][2367]' <<<"$rules")"
expect "a rule matches the keypad over Bluetooth (bus 0005, 1915:1C00)" grep -qi 'KERNELS=="0005:1915:1C00' <<<"$rules"
expect "a rule matches the USB receiver (1915:1c01)" \
    grep -qiE 'ATTRS\{idVendor\}=="1915".*ATTRS\{idProduct\}=="1c01"' <<<"$rules"
# logind applies the uaccess tag in 73-seat-late.rules: the tag must be set before.
expect "the rule file sorts before 73-seat-late.rules" test "$(basename "$rule" | cut -d- -f1)" -lt 73

# --- Bash completion ---------------------------------------------------------

completion=$root/usr/share/bash-completion/completions/tavokit
expect "the installed completion is packaging/completion/tavokit" \
    cmp -s "$src/packaging/completion/tavokit" "$completion"
expect "the completion is valid bash" bash -n "$completion"
check "the completion registers for tavokit" "complete -F _tavokit tavokit" \
    "$(bash --norc -c "source '$completion' && complete -p tavokit" 2>&1)"

# --- Desktop entry ---------------------------------------------------------

desktop=$root/usr/share/applications/$desktop_id
expect "desktop-file-validate accepts $desktop_id" desktop-file-validate "$desktop"
key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
check "desktop Name" "Tavokit" "$(key Name)"
# The Chinese name is the catalog's translation of the window title.
title_cn=$(cat "$src"/resources/translations/*_zh_CN.ts |
    sed -n '/<source>Tavokit<\/source>/{n;s/.*<translation>\(.*\)<\/translation>.*/\1/p;}' | head -n 1)
expect "the catalog translates the title Tavokit" test -n "$title_cn"
check "desktop Name[zh_CN]" "$title_cn" "$(key 'Name\[zh_CN\]')"
check "desktop Exec" "tavokit" "$(key Exec | cut -d' ' -f1)"
check "desktop Icon" "tavokit" "$(key Icon)"
check "desktop Type" "Application" "$(key Type)"
for category in Settings HardwareSettings; do
    expect "desktop Categories has $category" grep -qE "(^|;)$category;" <<<"$(key Categories)"
done

# --- Icons -----------------------------------------------------------------

png_size() { # width x height from the IHDR chunk
    local bytes
    read -r -a bytes < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))x$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}
for size in "${icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/tavokit.png
    if [[ -f "$png" ]]; then
        check "PNG signature of the ${size}px icon" "137 80 78 71 13 10 26 10" "$(od -An -tu1 -N8 "$png" | xargs)"
        check "pixel size of the ${size}px icon" "${size}x${size}" "$(png_size "$png")"
    fi
done
svg=$root/usr/share/icons/hicolor/scalable/apps/tavokit.svg
expect "the scalable icon is an SVG document" grep -q '<svg' "$svg"

# --- AppStream metainfo ----------------------------------------------------

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
if appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/validate.log" 2>&1; then
    ok
else
    bad "appstreamcli validate rejects $app_id.metainfo.xml"
    cat "$scratch/validate.log" >&2
fi
if appstreamcli validate-tree --no-net "$root" >"$scratch/validate-tree.log" 2>&1; then
    ok
else
    bad "appstreamcli validate-tree rejects the installed tree"
    cat "$scratch/validate-tree.log" >&2
fi
tag() { sed -n "s:.*<$1>\(.*\)</$1>.*:\1:p" "$metainfo" | head -n 1; }
check "metainfo id" "$app_id" "$(tag id)"
check "metainfo launchable" "$desktop_id" "$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")"
check "metainfo binary" "tavokit" "$(tag binary)"
check "metainfo newest release" "$version" "$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)"
expect "metainfo has a default screenshot with an image" \
    grep -qzE '<screenshot type="default">.*<image[^>]*>https://[^<]+</image>' "$metainfo"
expect "metainfo provides the receiver's and the Bluetooth keypad's modaliases" \
    grep -q 'usb:v1915p1C01' "$metainfo"

# --- Maintainer scripts ----------------------------------------------------

for script in postinst postrm; do
    check "mode of the $script script" "755" "$(stat -c %a "$control/$script" 2>/dev/null)"
    expect "$script is valid sh" sh -n "$control/$script"
done

# Run the scripts against a stand-in udevadm that records its calls; the
# PATH holds nothing else, so the machine's udev is never touched.
stub=$scratch/stub
mkdir -p "$stub/ok" "$stub/fail" "$stub/none"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$stub/calls" >"$stub/ok/udevadm"
printf '#!/bin/sh\necho "$*" >>"%s"\nexit 1\n' "$stub/calls" >"$stub/fail/udevadm"
chmod 755 "$stub/ok/udevadm" "$stub/fail/udevadm"
run_script() { # <stub kind> <script> <argument>: prints the exit code, then the calls
    rm -f "$stub/calls"
    PATH=$stub/$1 /bin/sh "$control/$2" "$3" >/dev/null 2>&1
    echo "exit $?"
    cat "$stub/calls" 2>/dev/null
}
check "postinst with udevd running" "exit 0
control --reload
trigger --subsystem-match=hidraw --action=change" "$(run_script ok postinst configure)"
check "postinst where udevd does not answer" "exit 0
control --reload" "$(run_script fail postinst configure)"
check "postinst without udevadm" "exit 0" "$(run_script none postinst configure)"
check "postinst on abort-upgrade" "exit 0" "$(run_script ok postinst abort-upgrade)"
check "postrm on remove" "exit 0
control --reload" "$(run_script ok postrm remove)"
check "postrm where udevd does not answer" "exit 0
control --reload" "$(run_script fail postrm purge)"
check "postrm on upgrade" "exit 0" "$(run_script ok postrm upgrade)"

# --- cmake --install puts the same files in place ----------------------------

prefix=$scratch/prefix
if "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    installed=$(cd "$prefix" && find . ! -type d | sort)
    check "cmake --install files (relative to the prefix) against the package's (relative to /usr)" \
        "$(sed 's:^\./usr/:./:' <<<"$wanted_files")" "$installed"
    check "RPATH/RUNPATH after cmake --install" "" "$(readelf -d "$prefix/bin/tavokit" | grep -E '\((RPATH|RUNPATH)\)')"
else
    cat "$scratch/install.log" >&2
    bad "cmake --install failed"
fi

finish
