#!/usr/bin/env bash
# The long random session: vimo --monkey with a million inputs (by default)
# under AddressSanitizer and UndefinedBehaviorSanitizer, every invariant
# checked at every settle. A failure leaves its shrunk script in the output
# folder, ready for vimo --script.
#
#   bench/robustness/long-run.sh [INPUTS] [FIRST-SEED] [SESSIONS] [OPTIONS...]
#
# SESSIONS > 1 runs that many sessions side by side, seeds FIRST-SEED up,
# each with INPUTS / SESSIONS inputs. OPTIONS go to vimo as they stand
# (--graph-mode 1 for the 640 x 350 mode). vimo is built first with the test
# preset's flags in build/long-run/build; the sessions run in build/long-run/.
set -euo pipefail

inputs=${1:-1000000}
seed=${2:-1}
sessions=${3:-1}
shift $(( $# < 3 ? $# : 3 ))

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
out=$root/build/long-run
cmake -S "$root" -B "$out/build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1 -g" \
  -DVIMO_SANITIZE=ON -DVIMO_TESTS=OFF -DVIMO_BENCH=OFF -DVIMO_SDL=OFF > /dev/null
cmake --build "$out/build" --target vimo -j "$(nproc)" > /dev/null
vimo=$out/build/src/host/vimo
cd "$out"

each=$(( inputs / sessions ))
start=$(date +%s)
pids=()
for (( i = 0; i < sessions; ++i )); do
  s=$(( seed + i ))
  "$vimo" "$@" --monkey "$each" --seed "$s" > "session-$s.log" 2>&1 &
  pids+=($!)
done
failed=0
for (( i = 0; i < sessions; ++i )); do
  s=$(( seed + i ))
  if wait "${pids[$i]}"; then status=passed; else status=FAILED; failed=$(( failed + 1 )); fi
  echo "seed $s: $status: $(tail -n 1 "session-$s.log")"
done
echo "$(( each * sessions )) inputs in $sessions session(s), $failed failing, $(( $(date +%s) - start )) s"
[ "$failed" -eq 0 ]
