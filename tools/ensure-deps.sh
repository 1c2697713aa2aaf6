#!/usr/bin/env bash
# Installs the Debian packages that building, testing or running Tavokit
# needs and that are missing. As root it runs apt-get; otherwise it prints
# the exact command to run and fails.
#
#   tools/ensure-deps.sh build      compilers, Qt 5, hidapi, Google Benchmark
#   tools/ensure-deps.sh run        the above, plus Xvfb, screenshot, keyboard and measuring tools
#   tools/ensure-deps.sh package    the above, plus the .deb checking tools
set -euo pipefail

build_pkgs=(
    build-essential cmake pkg-config
    qtbase5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n
    libqt5gui5 libhidapi-dev libbenchmark-dev
    fonts-noto-cjk
    libudev-dev            # hot-plug: udev tells when the keypad comes and goes
    libqt5x11extras5-dev   # whether a compositing manager runs under X11
    libxkbcommon-x11-dev   # key names of the user's keyboard layout
    libfontconfig-dev      # the fonts' configuration, read ahead while the window starts
    xkb-data               # the layouts XKB compiles (the layout tests)
)
run_pkgs=(
    xvfb xauth imagemagick x11-utils xdotool
    x11-xkb-utils                    # setxkbmap: switches the layout in the X11 tests
    libxcb1-dev libxcb-damage0-dev   # tools/measure/mapwait: sees the window mapped and drawn
    strace                           # tools/measure-read.sh: system calls of the pacing
)
package_pkgs=(desktop-file-utils appstream dpkg-dev fakeroot)

wanted=("${build_pkgs[@]}")
for kind in "$@"; do
    case "$kind" in
        build) ;;
        run) wanted+=("${run_pkgs[@]}") ;;
        package) wanted+=("${package_pkgs[@]}") ;;
        *) echo "ensure-deps: unknown kind '$kind'" >&2; exit 2 ;;
    esac
done

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
