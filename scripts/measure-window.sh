#!/usr/bin/env bash
# measure-window.sh - what the game costs in a real window without a GPU: each screen runs
# under its own Xvfb, one after the other, and prints one line the way the peer script
# (/work/shared/perf/measure_peers.sh) prints its peers:
#   NAME cpu_per_wall_s=.. main_thread_cpu_per_wall_s=.. peak_rss_mb=.. fps=.. xvfb_cpu_per_wall_s=.. window=WxH
#   cpu_per_wall_s        the game's user+sys CPU seconds per wall second over MEASURE_S
#                         (all threads, /proc/PID/stat)
#   main_thread_...       the same for the main thread alone (/proc/PID/task/PID/stat)
#   peak_rss_mb           VmHWM of the game at the end (MiB)
#   fps                   image pushes to the X server per second, counted afterwards for
#                         FPS_S seconds with strace on the main thread (a writev whose first
#                         request is MIT-SHM's ShmPutImage or the core PutImage); the
#                         rectangles of one frame, pushed within 4 ms, count once
#   xvfb_cpu_per_wall_s   the CPU of that screen's X server over the same time
# Screens:
#   play      level 1, shots by xdotool (press, pull, let go) about every 1.4 s
#   autoplay  level 1 with --autoplay --unlimited-moves
#   aiming    level 1, the pointer held down and swept slowly (the aim dots move)
#   title     the title screen as the game starts
#   map       the level map at rest
#   start     not a screen: the wall time of `--frames 1` in a window (start, first frame
#             drawn and pushed, exit), the median of three runs, with the art cache
#             emptied before each run (cold) and kept from the run before (warm)
# The level screens run with --seed SEED (default 1: a sky without rain, as four games in five
# have; the rain's drops cost several times a dry frame), so that every round plays the same
# weather; SEED= (empty) leaves it to chance.
# Usage: bash scripts/measure-window.sh [SCREEN...]   (MEASURE_S=20 FPS_S=3, BIN=build/bloomshot, SEED=1)
# Beside the peer: PEER=../shared/perf/measure_peers.sh ROUNDS=3 bash scripts/measure-window.sh play title
#   runs the peer script and the screens one after the other ROUNDS times (so that the load of
#   the machine falls on both alike), then prints each one's median game + X server CPU and fps
#   and the screens' share of the peer's (PEER_NAME, default the first game the peer script prints).
set -u

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${BIN:-$ROOT/build/bloomshot}
MEASURE_S=${MEASURE_S:-20}
FPS_S=${FPS_S:-3}
SEED=${SEED-1}
SCREENS=("$@")
[ ${#SCREENS[@]} -gt 0 ] || SCREENS=(play autoplay aiming title map start)
for tool in Xvfb xdotool strace xwininfo; do
    command -v $tool >/dev/null || { echo "measure-window: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$BIN" ] || { echo "measure-window: no game binary at $BIN" >&2; exit 1; }

WORK=$(mktemp -d /tmp/measure-window.XXXXXX)
HZ=$(getconf CLK_TCK)
PIDFILE="$WORK/pids"   # every process this script starts; ended by its id on exit
: >"$PIDFILE"
track() { echo "$1" >>"$PIDFILE"; }
cleanup() {
    local p
    for p in $(tac "$PIDFILE" 2>/dev/null); do kill "$p" 2>/dev/null; done
    sleep 0.3
    for p in $(cat "$PIDFILE" 2>/dev/null); do kill -9 "$p" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 124' TERM INT

now() { date +%s.%N; }
ticks() { sed 's/^.*) //' "$1" 2>/dev/null | awk '{print $12 + $13}'; }
hwm_kb() { awk '/^VmHWM:/{print $2}' "/proc/$1/status" 2>/dev/null; }

start_xvfb() {
    local fdfile="$WORK/$1.dispno"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >"$WORK/$1.xvfb.log" 2>&1 &
    XPID=$!; track "$XPID"
    local i
    for i in $(seq 50); do [ -s "$fdfile" ] && break; sleep 0.1; done
    XDISP=":$(tr -dc 0-9 <"$fdfile")"
}

# The game's window: the one with that name that still exists (the game may open and close
# a first window while it looks at the graphics driver).
wait_window() {
    local i w
    for i in $(seq 100); do
        for w in $(DISPLAY=$1 xdotool search --onlyvisible --name "$2" 2>/dev/null); do
            DISPLAY=$1 xwininfo -id "$w" >/dev/null 2>&1 && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# Points in the window (540 x 960): the catapult sits low in the middle.
shoot_loop() {  # shoot_loop DISPLAY WINDOW SECONDS
    local d=$1 win=$2 end=$((SECONDS + $3)) x
    RANDOM=7
    while [ $SECONDS -lt $end ]; do
        x=$((120 + RANDOM % 300))
        DISPLAY=$d xdotool mousemove --window "$win" "$x" 420 mousedown 1
        sleep 0.2
        DISPLAY=$d xdotool mousemove --window "$win" $((x + 10)) 400 mouseup 1
        sleep 1.2
    done
}
aim_loop() {  # aim_loop DISPLAY WINDOW SECONDS: hold the pointer down and sweep it
    local d=$1 win=$2 end=$((SECONDS + $3)) x=120 step=6
    DISPLAY=$d xdotool mousemove --window "$win" $x 420 mousedown 1
    while [ $SECONDS -lt $end ]; do
        x=$((x + step))
        [ $x -gt 420 ] && step=-6
        [ $x -lt 120 ] && step=6
        DISPLAY=$d xdotool mousemove --window "$win" $x 420
        sleep 0.05
    done
}

start_times() {
    local XPID XDISP cache="$WORK/cache" kind i t0 t1
    start_xvfb start
    local line="start"
    for kind in cold warm; do
        local times=()
        rm -rf "$cache"
        [ $kind = warm ] && XDG_DATA_HOME=$WORK/userdata XDG_CACHE_HOME=$cache DISPLAY=$XDISP SDL_AUDIODRIVER=dummy "$BIN" --frames 1 >/dev/null 2>&1
        for i in 1 2 3; do
            [ $kind = cold ] && rm -rf "$cache"
            t0=$(now)
            XDG_DATA_HOME=$WORK/userdata XDG_CACHE_HOME=$cache DISPLAY=$XDISP SDL_AUDIODRIVER=dummy "$BIN" --frames 1 >/dev/null 2>&1
            t1=$(now)
            times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.0f", (b - a) * 1000}')")
        done
        line+=" first_frame_${kind}_ms=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)"
    done
    echo "$line"
    kill "$XPID" 2>/dev/null
}

measure() {  # measure NAME ARGS...
    local name=$1; shift
    if [ "$name" = start ]; then start_times; return; fi
    local XPID XDISP gp win data="$WORK/$name.data"
    start_xvfb "$name"
    mkdir -p "$data"
    case $name in
        play | aiming) set -- --level 1 ;;
        autoplay) set -- --level 1 --autoplay --unlimited-moves ;;
        title) set -- ;;
        map) set -- --scene map ;;
    esac
    case $name in play | aiming | autoplay) [ -n "$SEED" ] && set -- "$@" --seed "$SEED" ;; esac
    DISPLAY=$XDISP SDL_AUDIODRIVER=dummy "$BIN" --data "$data" "$@" >"$WORK/$name.log" 2>&1 &
    gp=$!; track "$gp"
    sleep 1
    win=$(wait_window "$XDISP" "Bloomshot" 2>/dev/null) || { echo "$name error=no_window"; return; }
    sleep 3   # the level scrolls in and shows its goal panel; the title's intro ends
    # The goal panel's Play button (the window is 540 x 960).
    case $name in play | aiming) DISPLAY=$XDISP xdotool mousemove --window "$win" 270 697 click 1; sleep 1.5 ;; esac
    case $name in
        play) shoot_loop "$XDISP" "$win" $((MEASURE_S + FPS_S + 1)) & track $! ;;
        aiming) aim_loop "$XDISP" "$win" $((MEASURE_S + FPS_S + 1)) & track $! ;;
    esac
    local t0 c0 m0 x0 t1 c1 m1 x1
    t0=$(now); c0=$(ticks /proc/$gp/stat); m0=$(ticks /proc/$gp/task/$gp/stat); x0=$(ticks /proc/$XPID/stat)
    sleep "$MEASURE_S"
    t1=$(now); c1=$(ticks /proc/$gp/stat); m1=$(ticks /proc/$gp/task/$gp/stat); x1=$(ticks /proc/$XPID/stat)
    if [ -z "$c1" ]; then echo "$name error=game_exited_during_measurement"; return; fi
    local shm
    shm=$(DISPLAY=$XDISP xdpyinfo -queryExtensions 2>/dev/null | awk '/MIT-SHM/{gsub(/[^0-9]/,"",$3); print $3}')
    timeout -s INT "$FPS_S" strace -q -xx -ttt -e trace=writev -p "$gp" -o "$WORK/$name.st" 2>/dev/null
    [ -n "${KEEP_STRACE:-}" ] && cp "$WORK/$name.st" "/tmp/measure-window-$name.st"
    local fps geo
    fps=$(grep -E "writev\\([0-9]+, \\[\\{iov_base=\"\\\\x($(printf %02x "${shm:-130}")|48)" "$WORK/$name.st" |
        awk -v s="$FPS_S" '$1 - last > 0.004 {n++} {last = $1} END{printf "%.1f", n / s}')
    geo=$(DISPLAY=$XDISP xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
    awk -v n="$name" -v c0="$c0" -v c1="$c1" -v m0="$m0" -v m1="$m1" -v x0="$x0" -v x1="$x1" -v t0="$t0" -v t1="$t1" \
        -v hz="$HZ" -v hwm="$(hwm_kb "$gp")" -v fps="$fps" -v geo="$geo" 'BEGIN{
        w = t1 - t0
        printf "%s cpu_per_wall_s=%.3f main_thread_cpu_per_wall_s=%.3f peak_rss_mb=%.1f fps=%s xvfb_cpu_per_wall_s=%.3f window=%s wall_s=%.1f\n",
               n, (c1-c0)/hz/w, (m1-m0)/hz/w, hwm/1024, fps, (x1-x0)/hz/w, geo, w }'
    kill "$gp" 2>/dev/null
    kill "$XPID" 2>/dev/null
}

echo "# machine: $(nproc) cpus, $(awk -F': ' '/model name/{print $2; exit}' /proc/cpuinfo); MEASURE_S=$MEASURE_S FPS_S=$FPS_S"
if [ -z "${PEER:-}" ]; then
    # X errors of windows that vanish while xdotool looks at them go to a log, not the table.
    for s in "${SCREENS[@]}"; do measure "$s" 2>>"$WORK/errors.log"; done
    exit 0
fi
[ -f "$PEER" ] || { echo "measure-window: no peer script at $PEER" >&2; exit 1; }
PEER_NAME=${PEER_NAME:-}
for round in $(seq "${ROUNDS:-3}"); do
    echo "# round $round at $(date -u +%H:%M:%S) UTC, load $(cut -d' ' -f1-3 /proc/loadavg)"
    bash "$PEER" 2>/dev/null | grep -v '^#' >"$WORK/peer"
    [ -n "$PEER_NAME" ] || PEER_NAME=$(awk 'NR == 1 {print $1}' "$WORK/peer")
    grep "^$PEER_NAME " "$WORK/peer" | tee -a "$WORK/rounds"
    for s in "${SCREENS[@]}"; do measure "$s" 2>>"$WORK/errors.log"; done | tee -a "$WORK/rounds"
done
echo "# medians of ${ROUNDS:-3} rounds, game + X server CPU s/s, ended $(date -u +%H:%M:%S) UTC, load $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v peer="$PEER_NAME" '
    function val(k,   i, kv) { for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == k) return kv[2] } return "" }
    function median(name, what,   n, i, j, t, v) {
        n = count[name]; for (i = 1; i <= n; i++) v[i] = data[name, what, i]
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
    val("cpu_per_wall_s") != "" {
        k = ++count[$1]; if (!($1 in seen)) { seen[$1] = 1; order[++names] = $1 }
        data[$1, "cpu", k] = val("cpu_per_wall_s") + val("xvfb_cpu_per_wall_s"); data[$1, "fps", k] = val("fps") + 0 }
    END {
        p = (peer in seen) ? median(peer, "cpu") : 0
        for (i = 1; i <= names; i++) {
            n = order[i]; c = median(n, "cpu")
            printf "%s game_and_x_cpu_per_wall_s=%.3f fps=%.1f", n, c, median(n, "fps")
            if (p > 0 && n != peer) printf " of_peer=%.2f", c / p
            printf "\n" } }' "$WORK/rounds"
