#!/usr/bin/env bash
# The browser build's test (bash scripts/dev web-test builds first): headless Chromium plays
# the page from a local server (scripts/web/test.cjs). Pictures and the level-5 profile go to
# build/web/test/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/env.sh"
cd "$root"

# The browser driver, once, outside the tree.
node_dir=$RQ_WEB_CACHE/node
if [[ ! -d $node_dir/node_modules/puppeteer-core ]]; then
  mkdir -p "$node_dir"
  npm install --no-audit --no-fund --prefix "$node_dir" puppeteer-core@24
fi

out=build/web/test
rm -rf "$out" && mkdir -p "$out"
# The desktop's picture of the same moment (software renderer, as the tests pin it).
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
  build/release/rollquest --headless --data-dir "$data" --level 0 --seconds 4 --screenshot "$out/desktop-level1.png" >/dev/null

NODE_PATH=$node_dir/node_modules node scripts/web/test.cjs build/web/site "$out/desktop-level1.png" "$out"
