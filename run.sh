#!/usr/bin/env bash
# Builds the game in release mode and runs it with the given arguments.
#   ./run.sh --web    builds the web version and serves it on port 8080 for the local network
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  exec ./scripts/web.sh --serve
fi
./scripts/deps.sh
JOBS="${KIVUTO_JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target kivuto
exec ./build/release/app/kivuto "$@"
