#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, from Debian's own source packages
# (the same versions the desktop build uses), into a prefix outside the tree. Each library
# is built once: a stamp naming its source version skips it on later runs.
#
# Sources come through an apt configuration private to this cache (source lines for the
# system's own mirrors), so /etc/apt is never touched.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/env.sh"

apt_dir=$RQ_WEB_CACHE/apt
src_dir=$RQ_WEB_CACHE/src
stamps=$RQ_WEB_PREFIX/stamps
mkdir -p "$apt_dir"/{lists/partial,archives/partial,sources.list.d} "$src_dir" "$stamps" "$RQ_WEB_PREFIX"/{lib,include}

apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o "Dir::Cache::archives=$apt_dir/archives"
  -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")

# The system's binary lines, turned into source lines (deb822 and one-line forms both).
private_sources() {
  : >"$apt_dir/sources.list"
  rm -f "$apt_dir"/sources.list.d/*
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    grep -q "deb.debian.org\|debian" "$f" || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    grep -E '^deb [^ ]*debian' "$f" | sed 's/^deb /deb-src /' >>"$apt_dir/sources.list" || true
  done
}

# Unpacks Debian's source package $1 into src/ once; prints its folder.
fetch() {
  local pkg=$1
  local found
  found=$(find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "${pkg}-[0-9]*" | sort | tail -n1)
  if [[ -z $found ]]; then
    if [[ ! -f $apt_dir/updated ]]; then
      private_sources
      apt-get "${apt_opts[@]}" update >&2
      touch "$apt_dir/updated"
    fi
    (cd "$src_dir" && apt-get "${apt_opts[@]}" source "$pkg" >&2)
    found=$(find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "${pkg}-[0-9]*" | sort | tail -n1)
  fi
  [[ -n $found ]] || { echo "web libs: no source for $pkg" >&2; exit 1; }
  echo "$found"
}

cmake_build() {
  local name=$1 src=$2
  shift 2
  local b=$RQ_WEB_CACHE/build/$name log=$RQ_WEB_CACHE/build/$name.log
  rm -rf "$b" && mkdir -p "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$RQ_WEB_PREFIX" \
    -DCMAKE_PREFIX_PATH="$RQ_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$RQ_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2 -fexceptions" "$@" >"$log" 2>&1 ||
    { tail -n 40 "$log" >&2; echo "web libs: configuring $name failed (log: $log)" >&2; exit 1; }
  cmake --build "$b" -j "$lib_jobs" >>"$log" 2>&1 && cmake --install "$b" >>"$log" 2>&1 ||
    { tail -n 40 "$log" >&2; echo "web libs: building $name failed (log: $log)" >&2; exit 1; }
}

# Runs "build_$1" unless the stamp says this source version is in the prefix already.
library() {
  local name=$1 pkg=$2
  local src
  src=$(fetch "$pkg")
  local stamp=$stamps/$name
  if [[ -f $stamp && $(cat "$stamp") == "$(basename "$src")" ]]; then return; fi
  echo "web libs: building $name ($(basename "$src"))"
  local t0=$SECONDS
  "build_$name" "$src"
  basename "$src" >"$stamp"
  echo "web libs: $name done in $((SECONDS - t0)) s"
}

build_sdl2() {
  cmake_build sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
build_box2d() {
  cmake_build box2d "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
build_freetype() {
  cmake_build freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_harfbuzz() {
  cmake_build harfbuzz "$1" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF
  # Its package names a thread library it never looks for; the browser build has none.
  sed -i 's/"Threads::Threads;/"/' "$RQ_WEB_PREFIX/lib/cmake/harfbuzz/harfbuzzConfig.cmake"
}
build_sdl2_ttf() {
  cmake_build sdl2_ttf "$1" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
}
build_sdl2_mixer() {
  # The game synthesises its sounds; only WAV is read.
  cmake_build sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
}
build_sdl2_image() {
  # PNG through the bundled stb decoder (and miniz for writing): no libpng to build.
  cmake_build sdl2_image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_DEPS_SHARED=OFF
  # Its package asks for libpng even when the stb decoder stands in for it.
  sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$RQ_WEB_PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
}
build_fmt() {
  cmake_build fmt "$1" -DFMT_TEST=OFF -DFMT_DOC=OFF
}
build_sqlite3() {
  # The amalgamation (one sqlite3.c) is generated on the host (it needs tclsh), then compiled.
  local src=$1 gen=$RQ_WEB_CACHE/build/sqlite3-gen
  rm -rf "$gen" && mkdir -p "$gen"
  (cd "$gen" && "$src/configure" >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
    { echo "web libs: generating the sqlite amalgamation failed (logs in $gen)" >&2; exit 1; }
  emcc -O2 -c "$gen/sqlite3.c" -o "$gen/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED
  rm -f "$RQ_WEB_PREFIX/lib/libsqlite3.a"
  emar rcs "$RQ_WEB_PREFIX/lib/libsqlite3.a" "$gen/sqlite3.o"
  cp "$gen/sqlite3.h" "$gen/sqlite3ext.h" "$RQ_WEB_PREFIX/include/"
}

# nlohmann-json is headers only: the system's copy serves, with its CMake package beside it
# in the prefix (copied with their times, so the game is not rebuilt for it).
copy_nlohmann_json() {
  rm -rf "$RQ_WEB_PREFIX/include/nlohmann" "$RQ_WEB_PREFIX/share/cmake/nlohmann_json"
  mkdir -p "$RQ_WEB_PREFIX/share/cmake"
  cp -rp /usr/include/nlohmann "$RQ_WEB_PREFIX/include/"
  cp -rp /usr/share/cmake/nlohmann_json "$RQ_WEB_PREFIX/share/cmake/"
}

# The Debian source package of each library.
declare -A source_of=([sdl2]=libsdl2 [box2d]=box2d [freetype]=freetype [harfbuzz]=harfbuzz
  [sdl2_ttf]=libsdl2-ttf [sdl2_mixer]=libsdl2-mixer [sdl2_image]=libsdl2-image [fmt]=fmtlib
  [sqlite3]=sqlite3)

# The libraries in waves: each wave needs only the ones before it. Up to three of a wave are
# built at once (their configure steps are long and single-threaded), with the build jobs
# shared out so that no more than RQ_WEB_JOBS run together.
waves=("sdl2 box2d freetype" "fmt sqlite3" "harfbuzz sdl2_mixer sdl2_image" "sdl2_ttf")
lib_jobs=$(( RQ_WEB_JOBS / 3 > 0 ? RQ_WEB_JOBS / 3 : 1 ))

# RQ_WEB_ONLY="box2d fmt" builds only those (when a library's build is being mended).
wanted() { [[ -z ${RQ_WEB_ONLY:-} || " $RQ_WEB_ONLY " == *" $1 "* ]]; }

t0=$SECONDS
copy_nlohmann_json
# Sources first, one after another (apt keeps one lock).
for wave in "${waves[@]}"; do
  for name in $wave; do wanted "$name" && fetch "${source_of[$name]}" >/dev/null; done
done
for wave in "${waves[@]}"; do
  pids=()
  for name in $wave; do
    wanted "$name" || continue
    library "$name" "${source_of[$name]}" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || { echo "web libs: stopped" >&2; exit 1; }; done
done
echo "web libs: ready in $RQ_WEB_PREFIX ($((SECONDS - t0)) s)"
