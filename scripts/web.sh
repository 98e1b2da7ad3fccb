#!/usr/bin/env bash
# Builds the web version of the game and writes the site to build/web/site/: index.html,
# kivuto.js/.wasm, the packed assets (kivuto.data), the app manifest with its icons and the
# service worker that serves a second visit without the network. Installs the Emscripten
# toolchain when it is missing. Prints the download size (gzip, as a server sends it).
#
#   ./scripts/web.sh            build the site
#   ./scripts/web.sh --serve    and serve it on port 8080 of every interface (a phone on the same network)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh --web
export NODE_PATH=/usr/share/nodejs
JOBS="${KIVUTO_JOBS:-6}"
cmake --preset web >/dev/null
cmake --build --preset web -j "$JOBS" --target kivuto

out=build/web/site
mkdir -p "$out"
cp build/web/app/kivuto.js build/web/app/kivuto.wasm build/web/app/kivuto.data "$out/"
cp tools/web/index.html tools/web/manifest.webmanifest "$out/"
# The font's licence goes out with it, beside the game rather than inside its package.
mkdir -p "$out/licences"
cp assets/fonts/IPA_Font_License.txt assets/fonts/README.md "$out/licences/"
# The icon is drawn by our own script; drawn again only when the script changes.
if [ ! -f "$out/icon-512.png" ] || [ tools/web/make_icon.py -nt "$out/icon-512.png" ]; then
  python3 tools/web/make_icon.py "$out" 192 512
fi
files=(index.html kivuto.js kivuto.wasm kivuto.data manifest.webmanifest icon-192.png icon-512.png)
version=$(cd "$out" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf "'%s', " ./ "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[${list%, }]|" tools/web/sw.js > "$out/sw.js"

size() { gzip -9 -c "$out/$1" | wc -c; }
total=0
for f in kivuto.wasm kivuto.data kivuto.js index.html; do
  n=$(size "$f")
  total=$((total + n))
  printf '  %-12s %8d bytes gzip (%d raw)\n' "$f" "$n" "$(wc -c < "$out/$f")"
done
awk -v t="$total" -v o="$out" 'BEGIN { printf "web: %s written; download %.2f MB gzip (%d bytes)\n", o, t / 1048576, t }'

if [ "${1:-}" = "--serve" ]; then
  port="${KIVUTO_WEB_PORT:-8080}"
  addr=$(hostname -I 2>/dev/null | awk '{print $1}')
  echo "Serving on http://${addr:-<this machine>}:$port/ (and http://localhost:$port/); Ctrl+C stops."
  echo "Offline play after the first visit needs a secure origin: localhost, or https."
  exec python3 -m http.server "$port" --bind 0.0.0.0 --directory "$out"
fi
