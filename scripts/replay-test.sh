#!/usr/bin/env bash
# Records 20 automatic games of different levels and seeds and replays each record headless:
# every replay must end in the same game as the run it recorded (state, score, moves, stars,
# the balls left, what scored). Usage: scripts/replay-test.sh [GAME] (default build/bloomshot).
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/bloomshot}"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/bloomshot-replays-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT

# Levels of every mode, early and late; a few with the boosts spent and one lost on purpose
# (a random shooter rarely wins level 90).
GAMES=(
    "1 1" "3 2" "6 3" "8 4" "11 5" "14 6" "17 7 --autoplay-boosts" "20 8" "23 9" "27 10"
    "31 11" "36 12 --autoplay-boosts" "42 13" "48 14" "55 15" "63 16" "71 17 --autoplay-boosts"
    "80 18" "90 19 --autoplay-random" "100 20"
)
failed=0
for g in "${GAMES[@]}"; do
    read -r level seed extra <<<"$g"
    rec="$WORK/$level.rec"
    if ! "$GAME" --headless --level "$level" --seed "$seed" --autoplay ${extra:-} --frames 20000 \
        --record "$rec" --dump "$WORK/$level.played.json" 2>"$WORK/$level.err"; then
        echo "level $level: the recorded run failed: $(head -1 "$WORK/$level.err")" >&2
        failed=1
        continue
    fi
    "$GAME" --headless --replay "$rec" --dump "$WORK/$level.replayed.json" 2>>"$WORK/$level.err"
    if ! python3 - "$WORK/$level.played.json" "$WORK/$level.replayed.json" "$level" "$(stat -c %s "$rec")" <<'PY'; then
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
keys = ["scene", "state", "score", "balls", "moves", "stars", "scored", "targets"]
diff = [k for k in keys if a.get(k) != b.get(k)]
print(f"level {sys.argv[3]}: {a['state']}, score {a['score']}, {a.get('shots')} shots, record {sys.argv[4]} bytes"
      + (f": replay differs in {', '.join(diff)}" if diff else ""))
sys.exit(1 if diff else 0)
PY
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "replay test: some replays differ from their runs" >&2
    exit 1
fi
echo "replay test: 20 records replayed to the same games"
