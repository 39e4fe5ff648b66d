#!/usr/bin/env bash
# Serves the browser build (build-web/, made by scripts/build-web.sh) on localhost.
# Usage: bash scripts/serve-web.sh [PORT]      (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
PORT="${1:-8080}"
[ -f build-web/index.html ] || { echo "serve-web: no build-web/index.html; run scripts/build-web.sh first" >&2; exit 1; }
echo "serve-web: open http://localhost:$PORT/ (Ctrl+C stops)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build-web
