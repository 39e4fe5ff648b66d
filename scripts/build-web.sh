#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build-web/: page, script, wasm and the
# packed data. The libraries are built once from Debian's own source packages into
# build-web/sysroot (emscripten's ports would download sources, which fails here).
# Usage: bash scripts/build-web.sh      (as root on a fresh machine: installs what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
OUT="$ROOT/build-web"
SYSROOT="$OUT/sysroot"
SRC="$OUT/src"
JOBS="$(nproc)"
# Emscripten's JavaScript optimizer needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

need=()
for p in emscripten dpkg-dev ninja-build cmake python3 gettext fonts-dejavu-core nlohmann-json3-dev libcli11-dev libtweeny-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ "${#need[@]}" -gt 0 ]; then
  echo "build-web: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

# Source packages need deb-src entries; add them beside the existing deb ones.
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $SUDO tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  $SUDO apt-get update -q
fi

stamp="$SYSROOT/.built-v1"
if [ ! -f "$stamp" ]; then
  rm -rf "$SRC" "$SYSROOT"
  mkdir -p "$SRC" "$SYSROOT/include"
  (cd "$SRC" && for p in libsdl2 libsdl2-ttf libsdl2-mixer freetype box2d pugixml; do
     apt-get source --download-only -q "$p" >/dev/null
   done
   for f in *.orig.tar.*; do case "$f" in *ft2demos*|*ft2docs*|*.asc) ;; *) tar xf "$f" ;; esac; done)

  lib() { # name, source folder, cmake options...
    local name="$1" src="$2"; shift 2
    echo "build-web: building $name"
    mkdir -p "$SRC/b-$name"
    (cd "$SRC/b-$name" && emcmake cmake "$SRC/$src" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$SYSROOT" -DCMAKE_PREFIX_PATH="$SYSROOT" -DCMAKE_FIND_ROOT_PATH="$SYSROOT" "$@" >"$SRC/$name.log" 2>&1 &&
     ninja -j "$JOBS" install >>"$SRC/$name.log" 2>&1) || { echo "build-web: $name failed, see $SRC/$name.log" >&2; exit 1; }
  }
  lib sdl2 "$(cd "$SRC" && ls -d SDL2-2*/)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  lib freetype "$(cd "$SRC" && ls -d freetype-*/)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  lib box2d "$(cd "$SRC" && ls -d box2d-*/)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
  lib pugixml "$(cd "$SRC" && ls -d pugixml-*/)"
  lib sdl2_ttf "$(cd "$SRC" && ls -d SDL2_ttf-*/)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
      -DSDL2_DIR="$SYSROOT/lib/cmake/SDL2"
  # The game makes its own clips, so the mixer needs no decoders.
  lib sdl2_mixer "$(cd "$SRC" && ls -d SDL2_mixer-*/)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
      -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$SYSROOT/lib/cmake/SDL2"
  # Header-only libraries come from the host's packages.
  cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/tweeny "$SYSROOT/include/"
  touch "$stamp"
fi

echo "build-web: building the game"
emcmake cmake -S "$ROOT" -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBLOOMSHOT_TESTS=OFF -DBLOOMSHOT_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$SYSROOT" -DCMAKE_FIND_ROOT_PATH="$SYSROOT" -DBLOOMSHOT_WEB_SYSROOT="$SYSROOT" >"$OUT/game-configure.log" 2>&1 ||
  { echo "build-web: configure failed, see $OUT/game-configure.log" >&2; exit 1; }
cmake --build "$OUT/game" -j "$JOBS"
cp "$OUT/game/bloomshot.js" "$OUT/game/bloomshot.wasm" "$OUT/game/bloomshot.data" "$OUT/"
cp "$ROOT/web/index.html" "$OUT/index.html"
# The level editor's page code and its check's worker.
cp "$ROOT/web/editor.js" "$ROOT/web/check-worker.js" "$OUT/"
echo "build-web: done: $OUT/index.html (serve it with scripts/serve-web.sh)"
