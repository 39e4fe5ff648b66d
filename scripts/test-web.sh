#!/usr/bin/env bash
# Tests the browser build (made by scripts/build-web.sh) in Debian's Chromium, headless, at a
# phone's size: title screen, map, a level, three shots, a reload with the progress kept and
# the level resumed from the map's offer; then the level editor (?editor) with a save kept
# across a reload and a check run to its end.
# Screenshots and figures go to build-web/test/.
# Usage: bash scripts/test-web.sh      (as root on a fresh machine: installs what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
[ -f build-web/index.html ] || { echo "test-web: no build-web/index.html; run scripts/build-web.sh first" >&2; exit 1; }

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
need=()
for p in chromium nodejs npm python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
# A machine may bring its own node and npm; only what is missing comes from Debian.
command -v node >/dev/null && need=("${need[@]/nodejs}") && need=("${need[@]/npm}")
need=($(printf '%s\n' "${need[@]}" | grep -v '^$' || true))
if [ "${#need[@]}" -gt 0 ]; then
  echo "test-web: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi
# playwright-core drives the installed Chromium; it downloads no browser of its own.
(cd tests/web && npm install --no-audit --no-fund --silent)

PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build-web >build-web/server.log 2>&1 &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true' EXIT
for _ in $(seq 50); do python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$PORT/')" 2>/dev/null && break; sleep 0.1; done

node tests/web/play.mjs "http://127.0.0.1:$PORT/" "$ROOT/build-web/test"
# The level editor: ?editor, paint, save, reload, and a small check in the page's workers.
node tests/web/editor.mjs "http://127.0.0.1:$PORT/" "$ROOT/build-web/test"
