#!/usr/bin/env bash
# Builds the web site (scripts/web.sh) and tests it in headless Chromium through
# playwright-core: title, a tap to start, composing, playing a stage, a reload that keeps the
# saved train, and a visit with the network off. Installs Chromium and the npm package when
# missing. Screenshots land in build/web-test/shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh --browser
./scripts/web.sh
dir=build/web-test
mkdir -p "$dir"
cp tests/web/package.json tests/web/*.mjs "$dir/"
(cd "$dir" && npm install --no-audit --no-fund --prefer-offline --loglevel=error >/dev/null)
node "$dir/browser_test.mjs" build/web/site "$dir/shots"
