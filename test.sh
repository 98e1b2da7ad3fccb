#!/usr/bin/env bash
# Builds everything with sanitizers and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
JOBS="${KIVUTO_JOBS:-$(nproc)}"
cmake --preset test >/dev/null
cmake --build --preset test -j "$JOBS"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
ctest --preset test -j "$JOBS" "$@"
