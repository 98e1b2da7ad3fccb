#!/usr/bin/env bash
# Builds everything with sanitizers and runs every test through CTest; then, where the web
# toolchain is installed, the web build's tests in a real browser (scripts/web_test.sh).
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

# The browser tests need Emscripten and Chromium, some hundreds of megabytes: they run when
# both are there (or KIVUTO_WEB_TESTS=1 installs them), not when ctest was given a selection.
web="${KIVUTO_WEB_TESTS:-auto}"
if [ "$web" = auto ]; then
  if [ $# -eq 0 ] && command -v emcc >/dev/null 2>&1 && [ -x /usr/bin/chromium ]; then web=1; else web=0; fi
  [ "$web" = 0 ] && [ $# -eq 0 ] && echo "web tests skipped: no Emscripten or Chromium here (KIVUTO_WEB_TESTS=1 ./test.sh installs them)"
fi
if [ "$web" = 1 ]; then
  KIVUTO_JOBS="${KIVUTO_JOBS:-6}" ./scripts/web_test.sh
fi
