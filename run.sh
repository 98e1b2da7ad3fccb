#!/usr/bin/env bash
# Builds the game in release mode and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
JOBS="${KIVUTO_JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target kivuto
exec ./build/release/app/kivuto "$@"
