#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with. Does nothing when all are there.
#   bash scripts/deps.sh       the desktop game and its tests
#   bash scripts/deps.sh web   also the browser build and its test (scripts/web/)
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build clang libclang-rt-14-dev
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  librsvg2-dev libcairo2-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-lohit-deva
)
if [[ ${1:-} == web ]]; then
  # The compiler, Debian's source packages of the libraries (dpkg-dev unpacks them, tcl
  # writes SQLite's single source), the font cutter, the compressors the size report uses,
  # and the browser that the page's test drives.
  packages+=(emscripten dpkg-dev tcl python3-fonttools brotli chromium)
  # npm fetches the browser driver; a node from elsewhere brings its own.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
if (( ${#missing[@]} == 0 )); then
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo=()
if [[ $(id -u) != 0 ]]; then
  command -v sudo >/dev/null || { echo "deps: not root and no sudo; install as root: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
