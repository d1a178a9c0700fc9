#!/usr/bin/env bash
# Builds the game for the browser and writes the page's folder, build/web/site/: index.html,
# rollquest.js, rollquest.wasm, rollquest.data (the content and fonts). Any static server
# serves it, e.g. `python3 -m http.server -d build/web/site`.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/env.sh"
cd "$root"

t0=$SECONDS
bash scripts/deps.sh web
bash scripts/web/libs.sh
t_libs=$((SECONDS - t0))

out=build/web
site=$out/site
mkdir -p "$out" "$site"

# The fonts, cut down to what the game shows, at the paths the game opens them.
fonts=$out/fonts
if [[ ! -f $fonts/stamp ]] || [[ -n $(find content scripts/web/fonts.py -newer "$fonts/stamp" \( -name '*.json' -o -name fonts.py \) | head -n1) ]]; then
  rm -rf "$fonts"
  /usr/bin/python3 scripts/web/fonts.py content "$fonts"
  touch "$fonts/stamp"
fi

# What the page downloads besides the program: the content (without the recorded replays,
# which only tests play) and the fonts.
data="--preload-file $root/content@/content --exclude-file *.stamp --exclude-file */replays/*"
data+=" --preload-file $root/$fonts/dejavu@/usr/share/fonts/truetype/dejavu"
data+=" --preload-file $root/$fonts/wqy@/usr/share/fonts/truetype/wqy"
data+=" --preload-file $root/$fonts/lohit-devanagari@/usr/share/fonts/truetype/lohit-devanagari"

if [[ ! -f $out/cmake/build.ninja ]]; then
  emcmake cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$RQ_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$RQ_WEB_PREFIX" \
    -DRQ_BUILD_TESTS=OFF -DRQ_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 \
    -DRQ_WEB_DATA="$data"
else
  cmake "$out/cmake" -DRQ_WEB_DATA="$data" >/dev/null
fi
# The content is packed at link time: a changed file means a new link.
if [[ -f $out/cmake/rollquest.data ]] && [[ -n $(find content "$fonts" -newer "$out/cmake/rollquest.data" -type f | head -n1) ]]; then
  rm -f "$out/cmake/rollquest.js"
fi
cmake --build "$out/cmake" -j "$RQ_WEB_JOBS"

cp web/index.html "$site/index.html"
cp packaging/rollquest.svg "$site/rollquest.svg"
for f in rollquest.js rollquest.wasm rollquest.data; do cp "$out/cmake/$f" "$site/$f"; done
echo "web: built in $((SECONDS - t0)) s (libraries $t_libs s); the page is in $site"

# Sizes as a browser downloads them: as they are, and compressed as a server may send them.
printf '%-16s %10s %10s %10s\n' file bytes gzip brotli
total=(0 0 0)
for f in index.html rollquest.js rollquest.wasm rollquest.data; do
  raw=$(stat -c %s "$site/$f")
  gz=$(gzip -9c "$site/$f" | wc -c)
  br=$(brotli -c -q 11 "$site/$f" | wc -c)
  printf '%-16s %10d %10d %10d\n' "$f" "$raw" "$gz" "$br"
  total=($((total[0] + raw)) $((total[1] + gz)) $((total[2] + br)))
done
printf '%-16s %10d %10d %10d\n' total "${total[@]}"
