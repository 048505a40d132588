#!/usr/bin/env bash
# Runs the graphics cases natively and as WebAssembly (under node) and prints
# each case's time in both and the ratio, wasm over native. Builds what is
# missing: build/release (native) and build/web (the web preset).
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake --preset release >/dev/null
cmake --build --preset release --target bench_graphics_plain -j "$(nproc)" >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web --target bench_graphics_plain -j "$(nproc)" >/dev/null

native=$(build/release/bench/web/bench_graphics_plain)
# This emscripten loads its wasm with fetch when node has one; node must read the file.
wasm=$(node --no-experimental-fetch build/web/bench/web/bench_graphics_plain.js)
join <(echo "$native" | awk '{print $1, $2}' | sort) <(echo "$wasm" | awk '{print $1, $2}' | sort) |
  awk 'BEGIN { printf "%-22s %14s %14s %8s\n", "case", "native ns", "wasm ns", "ratio" }
       { printf "%-22s %14.1f %14.1f %8.2f\n", $1, $2, $3, $3 / $2 }'
