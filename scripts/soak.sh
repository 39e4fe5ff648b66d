#!/usr/bin/env bash
# Soak run: the automatic player plays every shipped level (or the ones given) headless with
# seeds 1..N, in parallel, and one line per level sums up how the games ended.
#
#   scripts/soak.sh [-n SEEDS] [-j JOBS] [-b BINARY] [-k] [LEVEL...]
#
# A game is a stall when the automatic-play cap ends it; an error when the program fails in
# any other way (or a win that did not store its score); a "lost freed" when it is lost
# although every target was freed. The exit status is 1 when any game stalled, failed, was
# lost with all targets freed or ended below rest. "below rest" counts the games of a hanging field that end with
# its top row lower than it rests (y 5.2, just under the top bar): an empty band that never
# closes.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
seeds=100
jobs="$(nproc 2>/dev/null || echo 4)"
bin="$here/build/bloomshot"
keep=0
while getopts "n:j:b:kh" opt; do
  case "$opt" in
    n) seeds="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    b) bin="$OPTARG" ;;
    k) keep=1 ;;
    *) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [ ! -x "$bin" ]; then
  echo "soak: no game binary at $bin (build first: cmake --preset ci && cmake --build --preset ci)" >&2
  exit 2
fi
command -v jq >/dev/null || { echo "soak: needs jq (scripts/install-deps.sh installs it)" >&2; exit 2; }
case "$seeds" in '' | *[!0-9]*) echo "soak: -n wants a number of seeds" >&2; exit 2 ;; esac

levels=("$@")
if [ "${#levels[@]}" -eq 0 ]; then
  for f in "$here"/Levels/*.txt; do levels+=("$(basename "$f" .txt)"); done
  mapfile -t levels < <(printf '%s\n' "${levels[@]}" | sort -n)
fi

out="$(mktemp -d)"
if [ "$keep" -eq 0 ]; then trap 'rm -rf "$out"' EXIT; else echo "soak: dumps kept in $out"; fi

# One game: its dump, and its exit status in a file beside it.
play() {
  local bin="$1" out="$2" level="$3" seed="$4"
  local base="$out/$level-$seed"
  set +e
  "$bin" --headless --level "$level" --autoplay --seed "$seed" --dump "$base.json" >"$base.log" 2>&1
  echo $? >"$base.rc"
}
export -f play

for l in "${levels[@]}"; do
  for s in $(seq 1 "$seeds"); do echo "$l $s"; done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1" "$2" "$3"' "$bin" "$out"

bad=0
printf '%-6s %5s %6s %6s %6s %11s %11s %9s\n' level wins losses stalls errors lost-freed below-rest median-s
for l in "${levels[@]}"; do
  wins=0 losses=0 stalls=0 errors=0 freed=0 below=0
  times=()
  for s in $(seq 1 "$seeds"); do
    base="$out/$l-$s"
    rc="$(cat "$base.rc" 2>/dev/null || echo 99)"
    if [ ! -s "$base.json" ]; then
      errors=$((errors + 1)); echo "  level $l seed $s: no dump (exit $rc)" >&2; continue
    fi
    # state, the closing panel, targets freed and needed, game time, stored and final score,
    # error, and the height of the top row (each ball's y carried up by its row; the median
    # so that a ball in a wobble or a pop does not decide it; 99 when there is none)
    read -r state panel targets need time stored score err top < <(jq -r '
      [ .state // "none",
        (if ((.panels // []) | index("MenuComplete")) then "complete"
         elif ((.panels // []) | index("MenuGameOver")) then "gameover" else "none" end),
        (.targets // 0),
        (if .mode == 0 then 6 elif .mode == 1 then 1 else 999999 end),
        (.time // 0),
        ((.prefs // {})["Score" + ((.level // 0) | tostring)] // -1), (.score // 0),
        ((.error // "") | if . == "" then "-" else gsub("\\s"; "_") end),
        (if .mode == 1 or ((.balls // []) | length) == 0 then 99
         else [.balls[] | .y + 0.58 * .row] | sort | .[length / 2 | floor] end) ] | @tsv' "$base.json")
    times+=("$time")
    if awk -v t="$top" 'BEGIN { exit !(t < 5.1) }'; then
      below=$((below + 1)); echo "  level $l seed $s: top row at $top, below its rest" >&2
    fi
    if [[ "$err" == *did_not_finish* ]]; then
      stalls=$((stalls + 1)); echo "  level $l seed $s: stall in $state" >&2
    elif [ "$err" != "-" ] || [ "$rc" != 0 ]; then
      errors=$((errors + 1)); echo "  level $l seed $s: exit $rc: ${err//_/ }" >&2
    elif [ "$state" = Win ] && [ "$panel" = complete ] && [ "$stored" -lt "$score" ]; then
      errors=$((errors + 1)); echo "  level $l seed $s: won $score but stored $stored" >&2
    elif [ "$state" = Win ] && [ "$panel" = complete ]; then
      wins=$((wins + 1))
    elif [ "$state" = GameOver ] && [ "$panel" = gameover ]; then
      losses=$((losses + 1))
      if [ "$targets" -ge "$need" ]; then
        freed=$((freed + 1)); echo "  level $l seed $s: lost with $targets/$need targets freed" >&2
      fi
    else
      errors=$((errors + 1)); echo "  level $l seed $s: ended in $state with panel $panel" >&2
    fi
  done
  median="$(printf '%s\n' "${times[@]:-0}" | sort -g | awk '{a[NR]=$1} END {
    if (NR % 2) printf "%.1f", a[(NR + 1) / 2]; else printf "%.1f", (a[NR / 2] + a[NR / 2 + 1]) / 2 }')"
  printf '%-6s %5d %6d %6d %6d %11d %11d %9s\n' "$l" "$wins" "$losses" "$stalls" "$errors" "$freed" "$below" "$median"
  if [ $((stalls + errors + freed + below)) -gt 0 ]; then bad=1; fi
done
exit "$bad"
