#!/usr/bin/env bash
# Installs what is missing, builds Tavokit and starts it on the virtual
# keypad (tavokit-demo). Without a display it runs under Xvfb and saves
# screenshots of the pages instead, printing where they are.
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure-deps.sh run

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target tavokit-demo

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    exec ./build/tavokit-demo "$@"
fi
exec tools/screenshots.sh build/tavokit-demo shots
