#!/usr/bin/env bash
# Fuzzes the headless runner's script parser and the PNG reader of
# expect-shot with libFuzzer, each for a bounded time.
#
#   bench/fuzz/run.sh [SECONDS]      (default 60 per target)
#
# Builds with clang++ -fsanitize=fuzzer,address,undefined into build/fuzz/.
# The corpus starts from the end-to-end scripts and golden images and grows
# in build/fuzz/corpus-*; whatever makes a target crash, hang or run out of
# memory lands in build/fuzz/artifacts/, to be replayed with
#   build/fuzz/script_fuzz FILE   or   build/fuzz/png_fuzz FILE
# and added to tests/host/ as a regression case.
set -euo pipefail

seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/build/fuzz
mkdir -p "$out/artifacts" "$out/corpus-script" "$out/corpus-png"

flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root/src")
clang++ "${flags[@]}" "$here/script_fuzz.cpp" "$root/src/host/headless/script.cpp" \
  "$root/src/host/common/keynames.cpp" -o "$out/script_fuzz"
clang++ "${flags[@]}" "$here/png_fuzz.cpp" "$root/src/host/common/png.cpp" \
  "$root/src/host/common/rgb_image.cpp" -lspng -lz -o "$out/png_fuzz"
clang++ -std=c++20 -O1 "$here/png_seeds.cpp" -lz -o "$out/png_seeds"

# Seeds: every script and PNG the tests carry, and one line of each command.
find "$root/tests" -name '*.vimo' -exec cp -t "$out/corpus-script" {} + 2>/dev/null || true
find "$root/tests" -name '*.png' -exec cp -t "$out/corpus-png" {} + 2>/dev/null || true
"$out/png_seeds" "$out/corpus-png"
printf 'move 10 20\nclick 639 479\ndrag 1 2 3 4 5\nkey Shift-Tab\ntype "a \\" b"\ntick 3\n' \
  > "$out/corpus-script/seed-inputs.vimo"
printf 'expect-pixel 1 2 3\nexpect-rect 0 0 9 9 15\nexpect-mode 0x12\nexpect-exit 0\nwindows\n' \
  > "$out/corpus-script/seed-checks.vimo"

status=0
run() {
  local target=$1 dict=$2
  echo "== $target for ${seconds}s"
  "$out/$target" "$out/corpus-${target%_fuzz}" -dict="$here/$dict" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$out/artifacts/$target-" -print_final_stats=1 || status=1
}
run script_fuzz script.dict
run png_fuzz png.dict
if [ $status -ne 0 ]; then
  echo "fuzzing found a fault: see $out/artifacts/" >&2
fi
exit $status
