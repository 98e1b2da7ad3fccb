#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
#   scripts/deps.sh             the desktop build and its tests
#   scripts/deps.sh --web       the web build (Emscripten and the header-only libraries)
#   scripts/deps.sh --browser   the browser tests (Chromium and npm)
set -euo pipefail
case "${1:-}" in
  --web) PACKAGES=(cmake ninja-build emscripten nlohmann-json3-dev libglm-dev libstb-dev python3) ;;
  --browser)
    PACKAGES=(chromium)
    # Any node with npm will do (some machines carry one from elsewhere that conflicts with Debian's).
    command -v npm >/dev/null 2>&1 || PACKAGES+=(nodejs npm) ;;
  *) PACKAGES=(
       build-essential cmake ninja-build pkg-config
       libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev
       nlohmann-json3-dev libglm-dev libstb-dev libcurl4-openssl-dev
       libgtest-dev libgmock-dev libbenchmark-dev
       espeak-ng fonts-ipafont-gothic python3-fonttools
     ) ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
