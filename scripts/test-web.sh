#!/usr/bin/env bash
# Tests the browser build (made by scripts/build-web.sh) in Debian's Chromium, headless, at a
# phone's and a tablet's size (tests/web/play.mjs says what it plays and checks: a level left in
# the middle resumed after a reload among it), then the
# level editor (?editor) with a save kept across a reload and a check run to its end.
# Screenshots and figures go to build-web/test/.
# Usage: bash scripts/test-web.sh      (installs what it needs: as root, or as a user with sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
[ -f build-web/index.html ] || { echo "test-web: no build-web/index.html; run scripts/build-web.sh first" >&2; exit 1; }

# Installing needs root: as root it runs as it is, as a user through sudo where there is one.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else echo "test-web: '$*' needs root and there is no sudo: run this script once as root" >&2; exit 1
  fi
}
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
  as_root apt-get update -q
  as_root apt-get install -y -q --no-install-recommends "${need[@]}"
fi
# playwright-core drives the installed Chromium; it downloads no browser of its own.
(cd tests/web && npm install --no-audit --no-fund --silent)

PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
# The page is played from a copy of the build, which the test changes to serve a new version;
# it stops the server by its PID to play offline.
SITE="$ROOT/build-web/test/site"
rm -rf "$SITE"
mkdir -p "$SITE"
find build-web -maxdepth 1 -type f ! -name '*.log' -exec cp {} "$SITE/" \;
python3 scripts/serve-web.py "$SITE" "$PORT" 127.0.0.1 >build-web/server.log 2>&1 &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true' EXIT
for _ in $(seq 50); do python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$PORT/')" 2>/dev/null && break; sleep 0.1; done

# The level editor: ?editor, paint, save, reload, and a small check in the page's workers (first:
# the page's test ends with the server stopped).
node tests/web/editor.mjs "http://127.0.0.1:$PORT/" "$ROOT/build-web/test"
BLOOMSHOT_SERVER_PID="$SERVER" BLOOMSHOT_SITE="$SITE" node tests/web/play.mjs "http://127.0.0.1:$PORT/" "$ROOT/build-web/test"
