#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build-web/: page, script, wasm and the
# packed data. The libraries are built once from Debian's own source packages into
# build-web/sysroot (emscripten's ports would download sources, which fails here).
# Usage: bash scripts/build-web.sh      (installs what it needs: as root, or as a user with sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
OUT="$ROOT/build-web"
SYSROOT="$OUT/sysroot"
SRC="$OUT/src"
JOBS="$(nproc)"
# Emscripten's JavaScript optimizer needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs

# Installing needs root: as root it runs as it is, as a user through sudo where there is one.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else echo "build-web: '$*' needs root and there is no sudo: run this script once as root" >&2; exit 1
  fi
}

need=()
for p in emscripten dpkg-dev ninja-build cmake python3 brotli gettext fonts-dejavu-core nlohmann-json3-dev libcli11-dev libtweeny-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ "${#need[@]}" -gt 0 ]; then
  echo "build-web: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root apt-get install -y -q --no-install-recommends "${need[@]}"
fi

# Source packages need deb-src entries (only to build the libraries); add them beside the
# existing deb ones.
stamp="$SYSROOT/.built-v1"
if [ ! -f "$stamp" ] && ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  as_root apt-get update -q
fi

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
cp "$ROOT/web/index.html" "$ROOT/web/page.js" "$ROOT/web/manifest.webmanifest" "$OUT/"
# The page's own texts in every language, from the catalog.
python3 "$ROOT/scripts/page-texts.py" "$OUT/texts.js"
# The level editor's page code and its check's worker.
cp "$ROOT/web/editor.js" "$ROOT/web/check-worker.js" "$OUT/"

# The installed page's icons, drawn by the game's own art code (run under node).
for size in 48 192 512; do
  node "$OUT/game/bloomshot_icon.js" "$size" "$OUT/game/icon-$size.rgba"
  name="icon-$size.png"
  [ "$size" = 48 ] && name=favicon.ico
  python3 "$ROOT/scripts/rgba-to-png.py" "$size" "$size" "$OUT/game/icon-$size.rgba" "$OUT/$name"
done

# The offline copy's worker, with the build's version (a digest of every file it keeps).
files=(index.html page.js texts.js editor.js check-worker.js bloomshot.js bloomshot.wasm bloomshot.data manifest.webmanifest icon-192.png icon-512.png favicon.ico)
version="$(cd "$OUT" && cat "${files[@]}" | sha256sum | cut -c1-12)"
list="$(printf '"%s", ' ./ "${files[@]}")"
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|[${list%, }]|" "$ROOT/web/sw.js" >"$OUT/sw.js"

# Compressed copies beside the files, for servers that send them (scripts/serve-web.sh does).
for f in index.html page.js texts.js editor.js check-worker.js sw.js bloomshot.js bloomshot.wasm bloomshot.data manifest.webmanifest; do
  gzip -9 -n -k -f "$OUT/$f"
  brotli -q 11 -k -f "$OUT/$f"
done
echo "build-web: version $version, $(du -cb "$OUT"/{index.html,page.js,sw.js,bloomshot.js,bloomshot.wasm,bloomshot.data} | tail -1 | cut -f1) bytes" \
     "($(du -cb "$OUT"/{index.html,page.js,sw.js,bloomshot.js,bloomshot.wasm,bloomshot.data}.gz | tail -1 | cut -f1) gzip)"
echo "build-web: done: $OUT/index.html (serve it with scripts/serve-web.sh)"
