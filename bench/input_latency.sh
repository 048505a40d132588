#!/usr/bin/env bash
# Input latency of the window: from the moment the window reads an input
# event to the moment the first picture after it is presented, for pointer
# moves over the desktop (each move redraws the pointer), on a private X
# server (Xvfb). Prints the distribution in milliseconds beside the
# display's refresh period, which the latency should stay within.
#   bench/input_latency.sh [path/to/vimo] [moves] [gap in seconds]
# With the default gap (30 ms) each move finds the window asleep; a gap
# shorter than a refresh shows the wait for the next refresh as well, since
# the window shows at most one picture a refresh.
set -euo pipefail
cd "$(dirname "$0")/.."
vimo=${1:-build/release/src/host/vimo}
moves=${2:-300}
gap=${3:-0.03}
if [ ! -x "$vimo" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target vimo -j "$(nproc)" >/dev/null
fi
work=
xvfb=
vimo_pid=
trap 'kill $vimo_pid "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
. bench/private_display.sh
start_private_display input_latency.sh

VIMO_LATENCY_LOG="$work/latency" "$vimo" --scale 1 &
vimo_pid=$!
win=$(xdotool search --sync --onlyvisible --name '^vimo$' | head -1)
sleep 1
for i in $(seq "$moves"); do
  xdotool mousemove --window "$win" $((300 + i % 200)) $((300 + (i * 7) % 100))
  sleep "$gap"
done
sleep 0.5
kill -TERM "$vimo_pid"
wait "$vimo_pid" || true
vimo_pid=
sort -n "$work/latency" | awk '
  { v[NR] = $1 / 1000 }
  END {
    if (NR == 0) { print "no latency samples"; exit 1 }
    printf "input to presented picture, %d moves '"$gap"' s apart: min %.2f ms, median %.2f, 90%% %.2f, 99%% %.2f, max %.2f; one refresh at 60 Hz is 16.67 ms\n",
           NR, v[1], v[int((NR + 1) / 2)], v[int(NR * 0.9 + 0.5)], v[int(NR * 0.99 + 0.5)], v[NR]
  }'
