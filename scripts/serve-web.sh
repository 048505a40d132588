#!/usr/bin/env bash
# Builds the program's web page and serves it on 127.0.0.1, port $PORT
# (8080 unless set), until Ctrl-C. The page is build/web/page/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web
# Debian's emscripten finds its JavaScript modules there whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"

port=${PORT:-8080}
[ "${1:-}" = "--build-only" ] && exit 0
echo "Open http://127.0.0.1:$port/ in a browser. Ctrl-C stops the server."
exec node src/host/web/serve.mjs build/web/page "$port"
