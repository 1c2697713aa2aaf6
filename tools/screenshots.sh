#!/usr/bin/env bash
# Runs a Tavokit binary under Xvfb with a private HOME and saves a
# screenshot of the screen.
#   tools/screenshots.sh <binary> <output folder>
set -euo pipefail
binary=$1
out=${2:-shots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

HOME=$home XDG_CONFIG_HOME=$home/.config xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
    "$0" &
    app=$!
    sleep 8
    import -window root "$1/welcome.png"
    kill $app
    wait $app 2>/dev/null || true
' "$(readlink -f "$binary")" "$out"
echo "Screenshots saved in $out"
