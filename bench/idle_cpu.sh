#!/usr/bin/env bash
# The idle cost of the real program in its window: the CPU time vimo uses
# over ten seconds on a private X server (Xvfb), as a percentage of one
# core, first with the desktop alone, then with an order form open and its
# caret blinking; each beside the baseline, a bare loop that sleeps a
# millisecond at a time, measured in the same run the same way.
#   bench/idle_cpu.sh [path/to/vimo]   (default: the release build's, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
vimo=${1:-build/release/src/host/vimo}
baseline=build/release/bench/frontend/bench_sleep_loop
if [ ! -x "$vimo" ] || [ ! -x "$baseline" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target vimo bench_sleep_loop -j "$(nproc)" >/dev/null
fi
work=
xvfb=
vimo_pid=
sleeper=
trap 'kill $vimo_pid $sleeper "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
. bench/private_display.sh
start_private_display idle_cpu.sh

"$vimo" --scale 1 &
vimo_pid=$!
win=$(xdotool search --sync --onlyvisible --name '^vimo$' | head -1)
"$baseline" &
sleeper=$!
sleep 2

# The scheduler's own count of nanoseconds on a CPU, summed over all of a
# process's threads (the tick thread and the display libraries' included).
# The user and system times in /proc/PID/stat are sampled at the clock
# tick, which overcharges a process that wakes for a few microseconds at a
# time.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }
# Both processes over the same ten seconds.
measure() {
  local v0 b0 v1 b1
  v0=$(cpu_ns "$vimo_pid")
  b0=$(cpu_ns "$sleeper")
  sleep 10
  v1=$(cpu_ns "$vimo_pid")
  b1=$(cpu_ns "$sleeper")
  awk -v v=$((v1 - v0)) -v b=$((b1 - b0)) -v what="$1" 'BEGIN {
    printf "%s: %.2f%% of one core over 10 s; a bare 1 ms sleep loop: %.2f%% (ratio %.2f)\n",
           what, 100 * v / 10e9, 100 * b / 10e9, (b > 0 ? v / b : 0) }'
}

measure "idle, desktop alone"
# A: opens an order form; its Name field's caret blinks about twice a second.
xdotool mousemove --window "$win" 120 120 click 1
sleep 1
measure "idle, order form open with its caret blinking"
kill -TERM "$vimo_pid"
wait "$vimo_pid" || true
vimo_pid=
