#!/usr/bin/env bash
# Random inputs per second of the release build's random sessions, every
# invariant checked at every settle: vimo --monkey INPUTS for each seed, RUNS
# times, printed as min / median / max beside the target of 20,000 inputs/s.
# With BASE=path/to/another/vimo, that program runs interleaved with this
# one, run for run, so that a loaded host slows both alike.
#
#   bench/robustness/throughput.sh [INPUTS] [RUNS] [SEEDS...]
set -euo pipefail

inputs=${1:-20000}
runs=${2:-5}
shift $(( $# < 2 ? $# : 2 ))
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
cmake --preset release > /dev/null
cmake --build --preset release --target vimo -j "$(nproc)" > /dev/null
vimo=$root/build/release/src/host/vimo
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Seconds of one session; a failing session ends the measurement.
seconds() {
  local start end
  start=$(date +%s%N)
  if ! (cd "$scratch" && "$1" --monkey "$inputs" --seed "$2" > /dev/null 2>&1); then
    echo "throughput: $1 --monkey $inputs --seed $2 failed" >&2
    exit 1
  fi
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", (b - a) / 1e9 }'
}

# The median of the times, and the rates of the slowest and the fastest.
summary() {
  sort -g | awk -v n="$inputs" '{ t[NR] = $1 } END {
    m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "%8.0f / %8.0f / %8.0f inputs/s", n / t[NR], n / m, n / t[1] }'
}

echo "random sessions of $inputs inputs, $runs runs a seed: min / median / max (target >= 20,000)"
all=()
base_all=()
for seed in "${seeds[@]}"; do
  times=()
  base_times=()
  for (( r = 0; r < runs; ++r )); do
    times+=("$(seconds "$vimo" "$seed")")
    if [ -n "${BASE:-}" ]; then base_times+=("$(seconds "$BASE" "$seed")"); fi
  done
  all+=("${times[@]}")
  line="seed $seed: $(printf '%s\n' "${times[@]}" | summary)"
  if [ -n "${BASE:-}" ]; then
    base_all+=("${base_times[@]}")
    line="$line   base: $(printf '%s\n' "${base_times[@]}" | summary)"
  fi
  echo "$line"
done
median=$(printf '%s\n' "${all[@]}" | summary | awk '{ print $3 }')
verdict="NOT met"
[ "$median" -ge 20000 ] && verdict=met
echo "all seeds: $(printf '%s\n' "${all[@]}" | summary): target $verdict"
if [ -n "${BASE:-}" ]; then echo "all seeds, base: $(printf '%s\n' "${base_all[@]}" | summary)"; fi
