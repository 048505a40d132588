#!/usr/bin/env bash
# Builds the program's web page and serves it on 127.0.0.1, port $PORT
# (8080 unless set), until Ctrl-C. The page is build/web/page/; Python's
# http.server serves it (src/host/web/serve.py), and says where once it
# listens. A PORT that is no port, or one already in use, stops this before
# the build.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
[ "${1:-}" = "--build-only" ] && build_only=1
port=${PORT:-8080}
if [ $build_only -eq 0 ]; then
  if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ $((10#$port)) -gt 65535 ]; then
    echo "serve-web: PORT=$port is not a port number (0 to 65535; 0 picks a free one)." >&2
    exit 2
  fi
  port=$((10#$port))
fi

scripts/install-deps.sh web
[ $build_only -eq 1 ] || python3 src/host/web/serve.py --check build/web/page "$port"
# Debian's emscripten finds its JavaScript modules there whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"

[ $build_only -eq 1 ] && exit 0
exec python3 src/host/web/serve.py build/web/page "$port"
