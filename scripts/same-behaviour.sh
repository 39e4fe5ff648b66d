#!/usr/bin/env bash
# Records a fixed set of runs (automatic games on 20 levels and seeds, the journey through the
# menus, screenshots of the main screens at phone shapes) into a folder, so that a change meant
# to keep the behaviour can be checked byte for byte:
#   scripts/same-behaviour.sh record OUT [BINARY]      record the runs of BINARY into OUT
#   scripts/same-behaviour.sh compare BEFORE AFTER     lists what differs; exit 1 if anything does
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"

record() {
    local out="$1" bin="${2:-$here/build/bloomshot}"
    [ -x "$bin" ] || { echo "no program at $bin" >&2; exit 2; }
    bin="$(realpath "$bin")"  # the journey runs from another folder
    rm -rf "$out"
    mkdir -p "$out/games" "$out/journey" "$out/screens"
    out="$(cd "$out" && pwd)"
    local work
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' RETURN

    # Automatic games: the planning player, the novice and the random shooter over spread levels.
    local levels=(1 2 3 6 9 13 15 18 22 27 33 38 44 51 58 64 71 80 89 100)
    local i=0 level seed player
    for level in "${levels[@]}"; do
        seed=$(( (level * 7) % 23 + 1 ))
        case $(( i % 4 )) in
            0|1) player=--autoplay ;;
            2) player=--autoplay-novice ;;
            3) player=--autoplay-random ;;
        esac
        i=$(( i + 1 ))
        rm -rf "$work/data"
        "$bin" --headless --data "$work/data" --level "$level" --seed "$seed" $player \
            --dump "$out/games/L$level-s$seed${player#--autoplay}.json" >/dev/null 2>&1 || true
    done
    # One game with boosts in stock and one with unlimited moves.
    "$bin" --headless --data "$work/boosts" --level 9 --seed 3 --autoplay-boosts \
        --dump "$out/games/L9-s3-boosts.json" >/dev/null 2>&1 || true
    "$bin" --headless --data "$work/unlimited" --level 40 --seed 4 --autoplay --unlimited-moves \
        --dump "$out/games/L40-s4-unlimited.json" >/dev/null 2>&1 || true

    # The journey: two runs on one store; its scripts write their dumps into the working folder.
    mkdir -p "$work/journey"
    for script in "$here"/tests/journey/*.txt; do
        (cd "$work/journey" && "$bin" --headless --dev --data "$work/journey/data" --script "$script" \
            >/dev/null 2>&1) || true
    done
    cp "$work/journey"/*.json "$out/journey/" 2>/dev/null || true
    # The store keeps the wall-clock time of leaving; it is the one thing that differs run to run.
    sed -i -E 's/"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"/"(time)"/g' "$out/journey"/*.json

    # Screens: the title, the map and a level's start at phone shapes.
    local shape
    for shape in 540x960 540x1170 720x1600 600x800; do
        "$bin" --headless --data "$work/s-$shape" --window "$shape" \
            --screenshot "$out/screens/title-$shape.png" >/dev/null 2>&1 || true
        "$bin" --headless --data "$work/s-$shape" --window "$shape" --scene map \
            --screenshot "$out/screens/map-$shape.png" >/dev/null 2>&1 || true
        "$bin" --headless --data "$work/s-$shape" --window "$shape" --level 13 --seed 2 \
            --screenshot "$out/screens/level13-$shape.png" >/dev/null 2>&1 || true
    done
    echo "recorded $(find "$out" -type f | wc -l) files into $out"
}

compare() {
    local before="$1" after="$2"
    if diff -rq "$before" "$after"; then
        echo "same behaviour: $(find "$before" -type f | wc -l) files identical"
    else
        exit 1
    fi
}

case "${1:-}" in
    record) shift; record "$@" ;;
    compare) shift; compare "$@" ;;
    *) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
