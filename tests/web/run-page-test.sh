#!/usr/bin/env bash
# The web page's end-to-end test, as CTest runs it:
#   run-page-test.sh SOURCE_DIR WORK_DIR VIMO
# builds the page with emscripten under WORK_DIR/page-build, runs each
# scenario (tests/web/*.vimo) through the headless runner VIMO (the shots go
# to WORK_DIR/shots/NAME/), installs playwright-core from the lock file, and
# drives the page in Chromium through the same scenarios. Exit 77 only when
# Chromium cannot start.
set -euo pipefail

src=$1
work=$2
vimo=$3
here="$src/tests/web"
build="$work/page-build"
shots="$work/shots"

# Debian's emscripten finds its JavaScript modules there whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The page needs emscripten, Chromium and npm beside the native tool chain.
"$src/scripts/install-web-deps.sh"

echo "Building the page in $build"
cmake -S "$src" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVIMO_TESTS=OFF -DVIMO_BENCH=OFF -DVIMO_SDL=OFF >"$work/page-configure.log" 2>&1 \
  || { cat "$work/page-configure.log" >&2; exit 1; }
cmake --build "$build" --target vimo_page -j "$(nproc)" >"$work/page-build.log" 2>&1 \
  || { tail -40 "$work/page-build.log" >&2; exit 1; }

echo "Running the scenarios through the headless runner"
rm -rf "$shots"
scenarios=("$here"/*.vimo)
for scenario in "${scenarios[@]}"; do
  name=$(basename "$scenario" .vimo)
  # The runner reads the script's "# options: ..." line itself.
  mkdir -p "$shots/$name"
  (cd "$shots/$name" && "$vimo" --script "$scenario")
done

if [ ! -d "$here/node_modules/playwright-core" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  echo "Installing playwright-core"
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

echo "Driving the page in Chromium"
node "$here/page_test.mjs" "$build/page" "$shots" "${scenarios[@]}"
