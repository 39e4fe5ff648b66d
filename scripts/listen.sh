#!/usr/bin/env bash
# Renders what a level sounds like, for a person to listen to and look at:
#   scripts/listen.sh LEVEL [OUT_DIR]
# The automatic player plays LEVEL headless with the game's own mix written to a file
# (--audio-out, the same mixer as the sound card). Written to OUT_DIR (default listen/):
#   level-N.wav, level-N.png   the whole level, music and effects, and its spectrogram;
#   level-N.json               the game's dump, whose "sounds" lists every clip with its time;
#   sounds.wav, .png, .json    every effect by itself, one a second (the test scene "sounds");
#   pops-combo.png             the pops of combo steps 1 to 6 (the pitch rises with the step);
#   pops-group.png             the pop of groups of 3, 6 and 10 balls (it rises with the size);
#   pop-comboK.wav, .png       the pop of combo steps 1, 3 and 5 by themselves.
# Needs build/bloomshot (built with the release preset when missing), sox and python3.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || [ $# -gt 2 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
    echo "usage: scripts/listen.sh LEVEL [OUT_DIR]" >&2
    exit 2
fi
LEVEL="$1"
OUT="${2:-listen}"
command -v sox >/dev/null || { echo "listen: sox is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
GAME=build/bloomshot
if [ ! -x "$GAME" ]; then
    cmake --preset release >/dev/null && cmake --build --preset release -j "$(nproc)" >/dev/null
fi
mkdir -p "$OUT"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/bloomshot-listen-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

# A store of a player who has started the game before, sound and music on.
mkdir -p "$WORK/full"
printf '{"version":1,"values":{"Lauched":{"i":1},"Sound":{"i":1},"Music":{"i":1}}}\n' >"$WORK/full/prefs.json"
"$GAME" --headless --autoplay --level "$LEVEL" --data "$WORK/full" \
    --audio-out "$OUT/level-$LEVEL.wav" --dump "$OUT/level-$LEVEL.json" >/dev/null
sox "$OUT/level-$LEVEL.wav" -n spectrogram -x 1600 -y 513 -z 90 -t "level $LEVEL" -o "$OUT/level-$LEVEL.png"

# Every effect by itself, from the test scene "sounds": one a second from 1 s on, the pops of
# combo steps 1 to 6 first, then combo 1 for groups of 3, 6 and 10.
"$GAME" --headless --scene sounds --frames 3300 --audio-out "$OUT/sounds.wav" --dump "$OUT/sounds.json" >/dev/null
# 0 to 4 kHz, where the notes of the pops sit.
sox "$OUT/sounds.wav" -n trim 1 6 rate 8k spectrogram -x 1200 -y 513 -z 80 -t "pops of combo 1 to 6" -o "$OUT/pops-combo.png"
sox "$OUT/sounds.wav" -n trim 7 3 rate 8k spectrogram -x 600 -y 513 -z 80 -t "pop of groups of 3, 6, 10" -o "$OUT/pops-group.png"
for combo in 1 3 5; do
    sox "$OUT/sounds.wav" "$OUT/pop-combo$combo.wav" trim "$combo" 0.8
    sox "$OUT/pop-combo$combo.wav" -n rate 8k spectrogram -x 400 -y 513 -z 80 -t "pop, combo $combo" -o "$OUT/pop-combo$combo.png"
done
sox "$OUT/sounds.wav" -n spectrogram -x 2400 -y 513 -z 90 -t "every effect, one a second (see sounds.json)" -o "$OUT/sounds.png"

echo "listen: level $LEVEL in $OUT/level-$LEVEL.wav and .png; every effect in $OUT/sounds.wav and .png; pops in $OUT/pops-*.png"
