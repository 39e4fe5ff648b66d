#!/usr/bin/env bash
# The full validation run over every shipped level: the automatic player plays each level with
# seeds 1..SEEDS (default 100) within its moves and with unlimited moves, a novice player and a
# random shooter with as many seeds, and the table goes into Levels/README.md between its markers, with the date.
#
#   scripts/validate-levels.sh [SEEDS] [more --validate options, e.g. --budget 3000]
#
# Results are kept in build/validate-full, so a run cut short resumes. The exit status is the
# tool's: 1 on a format error, a stall, a failed game or a level never won.
set -uo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-100}"
[ "$#" -gt 0 ] && shift
bin="$here/build/bloomshot"
case "$seeds" in '' | *[!0-9]*) echo "validate-levels: SEEDS is a number" >&2; exit 2 ;; esac
if [ ! -x "$bin" ]; then
  echo "validate-levels: no game binary at $bin (build first: cmake --preset ci && cmake --build --preset ci)" >&2
  exit 2
fi

table="$(mktemp)"
trap 'rm -f "$table"' EXIT
"$bin" --validate --seeds "$seeds" --levels "$here/Levels" --cache "$here/build/validate-full" "$@" >"$table"
status=$?
cat "$table"

readme="$here/Levels/README.md"
begin='<!-- validation table: scripts/validate-levels.sh writes between these lines -->'
end='<!-- end of the validation table -->'
{
  echo "$begin"
  echo
  echo "Run of $(date -u '+%Y-%m-%d %H:%M UTC'), $seeds seeds per level, $(nproc) cores:"
  echo
  echo '```'
  cat "$table"
  echo '```'
  echo
  echo "$end"
} >"$table.new"
if [ -f "$readme" ] && grep -qF "$begin" "$readme"; then
  python3 - "$readme" "$table.new" "$begin" "$end" <<'PY'
import sys
readme, new, begin, end = sys.argv[1:]
text = open(readme).read()
a = text.index(begin)
b = text.index(end, a) + len(end)
open(readme, "w").write(text[:a] + open(new).read().rstrip("\n") + text[b:])
PY
else
  { [ -f "$readme" ] && cat "$readme" && echo; cat "$table.new"; } >"$readme.tmp" && mv "$readme.tmp" "$readme"
fi
rm -f "$table.new"
exit "$status"
