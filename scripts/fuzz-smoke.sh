#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each once over its seed
# corpus (no mutation, so it is quick and deterministic). Exit status 0 when every input
# passes. For a real fuzzing session run the binary on a copy of the corpus without -runs.
#   rq_fuzz_playerdata: the player record loader; seeds in fuzz/corpus/playerdata
#   rq_fuzz_content:    the content loader; seeds are the shipped levels and prefabs plus the
#                       damaged files in fuzz/corpus/content
# The content target builds the whole game once more with clang, so the test command leaves
# it out: its seeds run through the same entry inside the sanitizer test build
# (tests/fuzz/ContentFuzzSeedsTest.cpp). Pass --content to build and run it here as well.
set -euo pipefail

with_content=false
[[ ${1:-} == --content ]] && with_content=true

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
jobs="${JOBS:-2}"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRQ_BUILD_FUZZ=ON -DRQ_BUILD_TESTS=OFF -DRQ_BUILD_BENCH=OFF >/dev/null
targets=(rq_fuzz_playerdata)
$with_content && targets+=(rq_fuzz_content)
cmake --build "$build" --target "${targets[@]}" -j "$jobs"

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
"$build/fuzz/rq_fuzz_playerdata" -runs=0 "$root/fuzz/corpus/playerdata"
if $with_content; then
  mapfile -t levels < <(find "$root/content/levels" -mindepth 1 -type d)
  "$build/fuzz/rq_fuzz_content" -runs=0 -rss_limit_mb=4096 "$root/fuzz/corpus/content" "$root/content/prefabs" \
    "${levels[@]}"
fi
echo "fuzz-smoke: every seed passed"
