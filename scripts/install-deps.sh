#!/usr/bin/env bash
# Installs what one purpose needs from Debian's packages, and only what is
# missing:
#
#   scripts/install-deps.sh run     build and run the program in a window (make run, make release)
#   scripts/install-deps.sh web     build and serve the web page (make web, make serve-web)
#   scripts/install-deps.sh bench   the benchmarks and the fuzzers (make bench, bench/fuzz/run.sh)
#   scripts/install-deps.sh test    everything the tests need (make test), then the page
#                                   test's node modules from tests/web/package-lock.json
#                                   into build/node/
#   scripts/install-deps.sh --list PURPOSE...   only prints the packages, installing nothing
#
# As root it calls apt-get directly, otherwise through sudo. Several
# purposes may be given at once. Nothing here runs during a test: the tests
# only use what this installed.
set -euo pipefail

# The packages of each purpose, all in this one place. Add a package to the
# list of the purpose that needs it; test takes every other list but bench.
#
# Every native or web build: the compiler and build tools, and the console
# fonts that the adapter's ROM fonts are converted from, with zlib to unpack
# them.
build=(cmake make g++ zlib1g-dev console-setup-linux)
# The program and its window: CLI11 reads the command line, SDL2 (through
# pkg-config) draws the window, libspng reads and writes the screenshots.
run=("${build[@]}" libcli11-dev pkg-config libsdl2-dev libspng-dev)
# The page: emscripten to build it (it brings its own clang and binaryen),
# node to run it, and Python's http.server to serve the page.
web=("${build[@]}" emscripten nodejs python3)
# Google Benchmark, clang for the libFuzzer targets, and for the window's
# start-up (bench/startup.sh) Xvfb and the X DAMAGE library it is watched by.
bench=("${run[@]}" libbenchmark-dev clang xvfb libxdamage-dev)
# GoogleTest; Xvfb and xdotool drive the real window, under a small window
# manager (matchbox) for fullscreen, with the X keyboard tools to give it a
# German layout, Chromium the page, and npm installs the page test's driver
# (over https, hence the certificates). Google Benchmark too: a test runs
# each benchmark program once. clang builds the libFuzzer targets that make
# test runs for a bounded time.
test=("${run[@]}" "${web[@]}" googletest libgtest-dev libbenchmark-dev xvfb xdotool
      x11-xkb-utils matchbox-window-manager chromium npm ca-certificates clang)

# A package counts as present when a command of the same job is on PATH,
# even from outside Debian's packages (a node with its own npm, say).
declare -A provided_by=([nodejs]=node [npm]=npm)

usage() {
  echo "usage: scripts/install-deps.sh [--list] run|web|bench|test..." >&2
  exit 2
}

list=0
if [ "${1:-}" = "--list" ]; then
  list=1
  shift
fi
[ $# -gt 0 ] || usage
wanted=()
node_modules=0
for purpose in "$@"; do
  case $purpose in
    run) wanted+=("${run[@]}") ;;
    web) wanted+=("${web[@]}") ;;
    bench) wanted+=("${bench[@]}") ;;
    test) wanted+=("${test[@]}"); node_modules=1 ;;
    *) usage ;;
  esac
done

installed() {
  local p=$1
  if [ -n "${provided_by[$p]:-}" ] && command -v "${provided_by[$p]}" >/dev/null; then
    return 0
  fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'
}

declare -A seen=()
unique=()
for p in "${wanted[@]}"; do
  [ -n "${seen[$p]:-}" ] && continue
  seen[$p]=1
  unique+=("$p")
done
if [ $list -eq 1 ]; then
  echo "${unique[*]}"
  exit 0
fi

missing=()
for p in "${unique[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing: ${missing[*]}. Install them as root (apt-get install ${missing[*]})," >&2
      echo "or run this script as root." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  # Another install may hold the package lock for a while.
  apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page test drives Chromium through playwright-core, at the version the
# lock file pins. It goes into the build folder, never the source tree, and
# only when the lock file changed since the last install.
if [ $node_modules -eq 1 ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  lock=$root/tests/web/package-lock.json
  node_dir=$root/build/node
  if [ ! -f "$node_dir/node_modules/.package-lock.json" ] ||
     [ "$lock" -nt "$node_dir/node_modules/.package-lock.json" ]; then
    echo "Installing the page test's node modules into $node_dir"
    mkdir -p "$node_dir"
    cp "$root/tests/web/package.json" "$lock" "$node_dir/"
    (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
