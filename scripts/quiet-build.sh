#!/usr/bin/env bash
# Configures and builds one preset's target with a single progress line
# instead of the build's own output:
#
#   scripts/quiet-build.sh PRESET TARGET
#
# The whole output goes to build/PRESET.log. On a terminal the line counts
# up the build's percentage; elsewhere it is printed once. Anything the
# compiler says (a warning, an error) is shown in full, and on a failure
# everything but the progress lines is.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
target=$2
mkdir -p build
log=build/$preset.log

# What the build tools say on every step, which the progress line replaces,
# and the font converter's report of the glyphs it made.
routine='^\[ *[0-9]+%\]|^Consolidate compiler generated dependencies|^RomFont|^g?make\[[0-9]+\]: (Entering|Leaving) directory'

if ! cmake --preset "$preset" >"$log" 2>&1; then
  echo "Configuring $target failed:" >&2
  cat "$log" >&2
  exit 1
fi
configured=$(wc -l <"$log")

# What the build said beyond its routine lines.
messages() {
  tail -n +"$((configured + 1))" "$log" | grep -Ev "$routine" || true
}

tty=0
[ -t 1 ] && tty=1
[ $tty -eq 1 ] || echo "Building $target..."
cmake --build --preset "$preset" --target "$target" -j "$(nproc)" >>"$log" 2>&1 &
build=$!
if [ $tty -eq 1 ]; then
  while kill -0 "$build" 2>/dev/null; do
    percent=$(grep -Eo '^\[ *[0-9]+%\]' "$log" | tail -1 | tr -dc '0-9' || true)
    printf '\rBuilding %s: %3s%%' "$target" "${percent:-0}"
    sleep 0.2
  done
fi
status=0
wait "$build" || status=$?

if [ $status -ne 0 ]; then
  [ $tty -eq 0 ] || printf '\rBuilding %s: failed\n' "$target"
  echo "Building $target failed (the whole output is in $log):" >&2
  messages >&2
  exit $status
fi
[ $tty -eq 0 ] || printf '\rBuilding %s: done\n' "$target"
# A clean build says nothing more; whatever the compiler did say is shown.
messages
