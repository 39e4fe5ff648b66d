#!/usr/bin/env bash
# Kills a saving game N times at random moments: scripts/kill-test.sh N
# The game runs headless in the test scene "store", which saves its settings store every
# frame and logs "store test: committed Saves=n" after each save that reached the disk. After
# each kill (SIGKILL, 50 to 1000 ms after the start, so some kills land while the store is being
# opened) the store on disk must load and hold every value committed before the kill:
#   - prefs.json is a whole store (a broken store otherwise), with no damaged copy set aside;
#   - its "Saves" is at least the last committed one and every value matches it (a lost value
#     otherwise);
#   - once two saves have been committed, prefs.json.bak is a whole store no newer than
#     prefs.json (a missing backup otherwise).
# The next start loads what the kill left. Needs build/bloomshot (built with the release preset
# when missing) and python3. Prints one line and exits non-zero on any fault.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
    echo "usage: scripts/kill-test.sh N" >&2
    exit 2
fi
KILLS="$1"
GAME=build/bloomshot
if [ ! -x "$GAME" ]; then
    cmake --preset release >/dev/null && cmake --build --preset release -j "$(nproc)" >/dev/null
fi

WORK="$(mktemp -d "${TMPDIR:-/tmp}/bloomshot-kill-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/data"
STATE="$WORK/state.json"
echo '{"committed": 0, "commits": 0, "broken": 0, "lost": 0, "no_backup": 0}' >"$STATE"

for ((i = 1; i <= KILLS; i++)); do
    "$GAME" --headless --scene store --data "$DATA" --frames 2000000000 --seed "$i" >/dev/null 2>"$WORK/log" &
    pid=$!
    ms=$((50 + RANDOM % 951))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    python3 - "$DATA" "$WORK/log" "$STATE" "$i" <<'PY'
import json, os, re, sys

data, log, state_file, kill = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
state = json.load(open(state_file))

# Only whole lines count: a line is out once its newline is.
with open(log, "rb") as f:
    text = f.read().decode("utf-8", "replace")
for line in text.split("\n")[:-1]:
    m = re.fullmatch(r"\[info\] store test: committed Saves=(\d+)", line)
    if m:
        state["committed"] = max(state["committed"], int(m.group(1)))
        state["commits"] += 1

def load(path):
    """The values of a store file, or None when it is not a whole store."""
    try:
        doc = json.load(open(path, encoding="utf-8"))
        if doc.get("version") != 1 or not isinstance(doc.get("values"), dict):
            return None
        out = {}
        for key, entry in doc["values"].items():
            (tag, value), = entry.items()
            out[key] = value
        return out
    except (OSError, ValueError, AttributeError, TypeError):
        return None

def fault(kind, why):
    state[kind] += 1
    print(f"kill-test: kill {kill}: {why}", file=sys.stderr)

def consistent(values):
    n = values.get("Saves", 0)
    if values.get("Text", f"save-{n}") != f"save-{n}" or values.get("Half", n / 2) != n / 2:
        return False
    keys = {k for k in values if k.startswith("Key")}
    return keys == {f"Key{m}" for m in range(10, n + 1, 10) if m > n - 1000} and all(values[k] == int(k[3:]) for k in keys)

committed = state["committed"]
main = os.path.join(data, "prefs.json")
damaged = [f for f in os.listdir(data) if "damaged" in f] if os.path.isdir(data) else []
if damaged:
    fault("broken", f"the game found a damaged store: {damaged}")
    for f in damaged:
        os.remove(os.path.join(data, f))
if not os.path.exists(main):
    if committed > 0:
        fault("broken", "prefs.json is missing after a committed save")
else:
    values = load(main)
    if values is None:
        fault("broken", "prefs.json is not a whole store")
    else:
        if values.get("Saves", 0) < committed:
            fault("lost", f"Saves is {values.get('Saves', 0)}, {committed} was committed")
        elif not consistent(values):
            fault("lost", f"the values do not match save {values.get('Saves', 0)}")
        if committed >= 2:
            # A kill between the backup step and the rename of the new store leaves the two alike.
            bak = load(os.path.join(data, "prefs.json.bak"))
            if bak is None:
                fault("no_backup", "prefs.json.bak is missing or not a whole store")
            elif bak.get("Saves", 0) > values.get("Saves", 0) or not consistent(bak):
                fault("no_backup", f"prefs.json.bak holds save {bak.get('Saves', 0)}, newer or inconsistent")
json.dump(state, open(state_file, "w"))
PY
done

python3 - "$STATE" "$KILLS" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
print(f"kill-test: {sys.argv[2]} kills, {s['commits']} saves committed (last Saves={s['committed']}), "
      f"{s['broken']} broken stores, {s['lost']} lost values, {s['no_backup']} missing backups")
sys.exit(1 if s["broken"] or s["lost"] or s["no_backup"] else 0)
PY
