#!/usr/bin/env bash
# Kill and resume: plays a level in a window on a hidden display (Xvfb), kills the game with
# SIGKILL in the middle of the level, starts it again, resumes the attempt from the map's
# offer, plays the rest of the inputs, and compares the final dump with a headless replay of
# the attempt's own record (two window runs have different frame times, so the record is the
# reference). Also checks that the resumed game starts where the killed one had got to, and
# that gems spent before the kill (on five more moves) are not spent again.
# Usage: scripts/resume-test.sh [GAME] (default build/bloomshot); KEEP=1 keeps its work folder.
# Needs Xvfb and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="$(realpath "${1:-build/bloomshot}")"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/bloomshot-resume-XXXXXX")"
XVFB=""
GAMEPID=""
cleanup() {
    [ -n "$GAMEPID" ] && kill -KILL "$GAMEPID" 2>/dev/null || true
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null || true
    [ -n "${KEEP:-}" ] && echo "kept $WORK" || rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "resume test: $*" >&2
    for f in "$WORK"/*.log; do echo "--- $f" >&2; grep -v '^ALSA' "$f" | tail -5 >&2 || true; done
    exit 1
}

# A display of our own, its number written by the server once it listens.
Xvfb -displayfd 3 -screen 0 1080x2400x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB=$!
for _ in $(seq 1 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(tr -d '\n' <"$WORK/display")"
export SDL_AUDIODRIVER=dummy

cat >"$WORK/first.txt" <<'SCRIPT'
until PreTutorial 30
click PreTutorial/Play
until Playing 30
shoot 0.5 3
wait 1.5
click BoostFiveBalls
wait 1
click BoostShop/Buy
until Playing 10
shoot -1.2 4
wait 1.5
shoot 1.5 5
wait 2.5
dump killed.json
wait 600
SCRIPT
cat >"$WORK/second.txt" <<'SCRIPT'
click ResumeAttempt/Image/Resume
until Playing 600
dump resumed.json
shoot -0.4 3.5
wait 1.5
shoot 1 4
wait 1.5
shoot -2 6
wait 3
SCRIPT

cd "$WORK"
"$GAME" --level 3 --data data --script first.txt >first.log 2>&1 &
GAMEPID=$!
for _ in $(seq 1 600); do [ -f killed.json ] && break; sleep 0.1; done
[ -f killed.json ] || fail "the first run never reached the middle of the level"
kill -KILL "$GAMEPID"
wait "$GAMEPID" 2>/dev/null || true
GAMEPID=""
[ -f data/attempt.rec ] || fail "no attempt.rec after the kill"

timeout 300 "$GAME" --data data --script second.txt --dump final.json >second.log 2>&1 || fail "the resumed run failed"
grep -q "resumed after" second.log || fail "the attempt was not resumed"
[ -f data/last.rec ] || fail "no last.rec after the resumed run"
"$GAME" --headless --replay data/last.rec --dump replayed.json >replay.log 2>&1 || fail "the replay failed"

python3 - <<'PY'
import json, sys
killed, resumed, final, replayed = (json.load(open(f)) for f in ("killed.json", "resumed.json", "final.json", "replayed.json"))
faults = []
# The resumed game starts at the end of the killed run's last turn: the same moves left and
# the same balls in the same cells (the field may still be scrolling there).
cells = lambda d: sorted((b["col"], b["row"], b["tag"]) for b in d.get("balls", []))
if killed.get("moves") != resumed.get("moves"):
    faults.append(f"the resumed game has {resumed.get('moves')} moves left, the killed one had {killed.get('moves')}")
if cells(killed) != cells(resumed):
    faults.append("the resumed game has other balls in its cells than the killed one had")
for k in ("scene", "state", "score", "balls", "moves", "stars", "scored", "targets"):
    if final.get(k) != replayed.get(k):
        faults.append(f"{k}: the resumed run ends with {str(final.get(k))[:60]}, its record replays to {str(replayed.get(k))[:60]}")
# The five moves bought with gems in the killed run are not bought again by the resume.
gems = [d.get("prefs", {}).get("Gems") for d in (killed, resumed, final)]
stored = json.load(open("data/prefs.json"))["values"].get("Gems", {}).get("i")
if gems[0] != 0 or gems.count(gems[0]) != 3 or stored != gems[0]:
    faults.append(f"gems killed/resumed/final/stored: {gems} / {stored}, the boost bought once leaves 0")
if not final.get("moves", 0) < resumed.get("moves", 0):
    faults.append("the shots after the resume were not played")
if faults:
    print("resume test: " + "; ".join(faults), file=sys.stderr)
    sys.exit(1)
print(f"resume test: killed at {killed['moves']} moves, resumed, ended at score {final['score']} as its record replays")
PY
