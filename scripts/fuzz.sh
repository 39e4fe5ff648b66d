#!/usr/bin/env bash
# Fuzzes the readers of outside data: scripts/fuzz.sh SECONDS [TARGET...]
# Builds the `fuzz` preset (clang, libFuzzer, ASan and UBSan), runs every target (or those
# named) for SECONDS each, side by side, starting from the seed corpora in tests/fuzz/corpus/.
# New corpus entries go to build-fuzz/corpus/TARGET, findings to build-fuzz/findings/TARGET/,
# logs to build-fuzz/logs/TARGET.log. Prints one line per target and exits non-zero on any
# finding. A finding becomes a regression case: copy it into tests/fuzz/regressions/TARGET/.
# FUZZ_JOBS sets how many targets run at once (default: all of them).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
    echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
    exit 2
fi
SECS="$1"
shift
ALL=(level_text level_key_value level_xml level_mode store_memory store_disk script)
if [ $# -gt 0 ]; then TARGETS=("$@"); else TARGETS=("${ALL[@]}"); fi
for t in "${TARGETS[@]}"; do
    if [ ! -d "tests/fuzz/corpus/$t" ]; then
        echo "fuzz: unknown target '$t' (targets: ${ALL[*]})" >&2
        exit 2
    fi
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

OUT=build-fuzz
JOBS="${FUZZ_JOBS:-${#TARGETS[@]}}"
mkdir -p "$OUT/logs"

# Each target's exit status goes into a file: with fewer slots than targets, `wait -n` reaps
# some of them before the summary.
run_target() {
    local t="$1" rc=0
    mkdir -p "$OUT/corpus/$t" "$OUT/findings/$t"
    # -timeout: an input that takes seconds is a hang; -rss_limit_mb: runaway memory.
    "$OUT/fuzz_$t" -max_total_time="$SECS" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$OUT/findings/$t/" "$OUT/corpus/$t" "tests/fuzz/corpus/$t" \
        >"$OUT/logs/$t.log" 2>&1 || rc=$?
    echo "$rc" >"$OUT/logs/$t.status"
}

running=0
for t in "${TARGETS[@]}"; do
    rm -rf "$OUT/findings/$t" "$OUT/logs/$t.status"
    run_target "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait
status=()
for t in "${TARGETS[@]}"; do status+=("$(cat "$OUT/logs/$t.status" 2>/dev/null || echo 1)"); done

failed=0
total_runs=0
printf '%-16s %12s %8s %8s %s\n' target runs corpus findings result
for i in "${!TARGETS[@]}"; do
    t="${TARGETS[$i]}"
    log="$OUT/logs/$t.log"
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    runs="${runs:-0}"
    corpus=$(find "$OUT/corpus/$t" -type f | wc -l)
    findings=$(find "$OUT/findings/$t" -type f | wc -l)
    result=ok
    if [ "${status[$i]}" -ne 0 ] || [ "$findings" -ne 0 ]; then
        result="FAILED (exit ${status[$i]}, see $log)"
        failed=1
    fi
    total_runs=$((total_runs + runs))
    printf '%-16s %12s %8s %8s %s\n' "$t" "$runs" "$corpus" "$findings" "$result"
done
echo "fuzz: ${#TARGETS[@]} targets, ${SECS} s each, ${total_runs} runs in all"
if [ "$failed" -ne 0 ]; then
    echo "fuzz: findings in $OUT/findings/ (copy each into tests/fuzz/regressions/TARGET/ once fixed)" >&2
    exit 1
fi
