#!/usr/bin/env bash
# Serves the browser build (build-web/, made by scripts/build-web.sh), sending the compressed
# copies the build made to browsers that take them.
# Usage: bash scripts/serve-web.sh [--lan] [--background] [PORT]      (default port 8080)
#   --lan         listen on every interface, so a phone on the same network can open it
#   --background  return at once; the server keeps running (its PID and log are printed)
set -euo pipefail
cd "$(dirname "$0")/.."
LAN=0
BACKGROUND=0
PORT=8080
for arg in "$@"; do
  case "$arg" in
    --lan) LAN=1 ;;
    --background) BACKGROUND=1 ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *[!0-9]*|'') echo "serve-web: unknown argument '$arg' (expected --lan, --background or a port number)" >&2; exit 2 ;;
    *) PORT="$arg" ;;
  esac
done
if [ "$PORT" -lt 1 ] || [ "$PORT" -gt 65535 ]; then echo "serve-web: port must be 1 to 65535, got $PORT" >&2; exit 2; fi
[ -f build-web/index.html ] || { echo "serve-web: no build-web/index.html; run scripts/build-web.sh first" >&2; exit 1; }

HOST=127.0.0.1
[ "$LAN" -eq 1 ] && HOST=0.0.0.0
echo "serve-web: on this machine open http://localhost:$PORT/"
if [ "$LAN" -eq 1 ]; then
  addresses="$(hostname -I 2>/dev/null || true)"
  [ -n "$addresses" ] || addresses="$(ip -4 -o addr show scope global 2>/dev/null | awk '{sub("/.*", "", $4); print $4}' || true)"
  for a in $addresses; do
    case "$a" in *:*) ;; *) echo "serve-web: on a phone on the same network open http://$a:$PORT/" ;; esac
  done
  echo "serve-web: over plain http from another machine the game plays, but the browser keeps no"
  echo "  offline copy and does not offer to install it: a service worker needs https or localhost."
  echo "  For offline play either serve it over https (a reverse proxy with a certificate in front of"
  echo "  this port), or make it the phone's own localhost: connect the phone by USB and run"
  echo "  'adb reverse tcp:$PORT tcp:$PORT', then open http://localhost:$PORT/ on the phone."
fi
if [ "$BACKGROUND" -eq 1 ]; then
  LOG=build-web/server.log
  nohup python3 scripts/serve-web.py build-web "$PORT" "$HOST" >"$LOG" 2>&1 &
  PID=$!
  sleep 0.5
  if ! kill -0 "$PID" 2>/dev/null; then echo "serve-web: the server did not start:" >&2; cat "$LOG" >&2; exit 1; fi
  echo "serve-web: running in the background, PID $PID, log $LOG (stop it with: kill $PID)"
  exit 0
fi
echo "serve-web: Ctrl+C stops"
exec python3 scripts/serve-web.py build-web "$PORT" "$HOST"
