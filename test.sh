#!/usr/bin/env bash
# Installs what is missing, builds Tavokit and runs every test.
#
#   ./test.sh                      normal build in build/
#   TAVOKIT_SANITIZE=1 ./test.sh   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   ./test.sh -R store             extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure-deps.sh build run package

jobs=$(nproc)
if [[ "${TAVOKIT_SANITIZE:-0}" != "0" ]]; then
    build_dir=build-asan
    cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DTAVOKIT_SANITIZE=ON -DTAVOKIT_BUILD_BENCHMARKS=OFF)
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
    build_dir=build
    cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi

cmake -S . -B "$build_dir" "${cmake_args[@]}"
cmake --build "$build_dir" -j "$jobs"
# Most tests spend their time in the device's mandated pauses, not on the
# CPU, so run more of them at once than there are cores.
ctest --test-dir "$build_dir" -j $((jobs * 3)) --output-on-failure "$@"
