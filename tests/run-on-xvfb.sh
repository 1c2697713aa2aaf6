#!/usr/bin/env bash
# Runs a test program on a display of its own (Xvfb, X11 platform) with the
# keyboard tools it drives (setxkbmap, xdotool). Exits 77, which CTest counts
# as skipped, when one of them is missing.
#
#   tests/run-on-xvfb.sh <test program> [arguments...]
set -euo pipefail
for tool in xvfb-run xauth setxkbmap xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (tools/ensure-deps.sh run installs it)"
        exit 77
    fi
done
exec xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb "$@"
