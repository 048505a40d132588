#!/usr/bin/env bash
# Fuzzes the headless runner's script parser and the PNG reader of
# expect-shot with libFuzzer, each for a bounded time. `make test` runs it.
#
#   bench/fuzz/run.sh [SECONDS]          (default 60 per target)
#   bench/fuzz/run.sh --keep [SECONDS]   the same, then keeps what was new
#
# Builds with clang++ -fsanitize=fuzzer,address,undefined into build/fuzz/.
# Each target starts from its corpus kept in the repository
# (bench/fuzz/corpus/script, bench/fuzz/corpus/png), the scripts and images
# the tests carry, and a few seeds made here. What a run finds goes to
# build/fuzz/corpus-* only; --keep merges into the kept corpus just the
# inputs that reach code it does not yet reach, as an explicit step like
# any other change to the repository. Whatever makes a target crash, hang
# or run out of memory lands in build/fuzz/artifacts/, to be replayed with
#   build/fuzz/script_fuzz FILE   or   build/fuzz/png_fuzz FILE
# and added to the tests as a regression case. Exit status 1 after a fault.
set -euo pipefail

keep=0
if [ "${1:-}" = --keep ]; then
  keep=1
  shift
fi
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$root/build/fuzz
kept=$here/corpus
rm -rf "$out/corpus-script" "$out/corpus-png"
mkdir -p "$out/artifacts" "$out/corpus-script" "$out/corpus-png" "$kept/script" "$kept/png"

flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root/src")
# The parser needs the key names and the keyboard table under them, from
# the front ends' portable core as its CMake list names it. The core goes in
# as an archive, so only the objects the parser reaches are linked.
common=$root/src/host/common
mapfile -t core < <(sed -n 's|.*CMAKE_CURRENT_LIST_DIR}/\([^ )]*\.cpp\).*|'"$common"'/\1|p' \
  "$common/core_sources.cmake")
rm -rf "$out/core" && mkdir -p "$out/core"
for source in "${core[@]}"; do
  clang++ "${flags[@]}" -c "$source" -o "$out/core/$(basename "$source" .cpp).o"
done
ar rcs "$out/core.a" "$out"/core/*.o
clang++ "${flags[@]}" "$here/script_fuzz.cpp" "$root/src/host/headless/script.cpp" \
  "$out/core.a" -o "$out/script_fuzz"
clang++ "${flags[@]}" "$here/png_fuzz.cpp" "$root/src/host/common/png.cpp" \
  "$root/src/host/common/rgb_image.cpp" -lspng -lz -o "$out/png_fuzz"
clang++ -std=c++20 -O1 "$here/png_seeds.cpp" -lz -o "$out/png_seeds"

# Seeds: every script and PNG the tests carry, and one line of each command.
find "$root/tests" -name node_modules -prune -o -name '*.vimo' -exec cp -t "$out/corpus-script" {} +
find "$root/tests" -name node_modules -prune -o -name '*.png' -exec cp -t "$out/corpus-png" {} +
"$out/png_seeds" "$out/corpus-png"
printf 'move 10 20\nclick 639 479\ndrag 1 2 3 4 5\nkey Shift-Tab\ntype "a \\" b"\ntick 3\n' \
  > "$out/corpus-script/seed-inputs.vimo"
printf 'expect-pixel 1 2 3\nexpect-rect 0 0 9 9 15\nexpect-mode 0x12\nexpect-exit 0\nwindows\n' \
  > "$out/corpus-script/seed-checks.vimo"
printf '# options: --graph-mode 1\nexpect-windows 79 141 317 307 100 100 345 188\n' \
  > "$out/corpus-script/seed-windows.vimo"

status=0
run() {
  local target=$1 dict=$2 name=${1%_fuzz}
  echo "== $target for ${seconds}s"
  # New inputs go to the first folder; the kept corpus is only read.
  "$out/$target" "$out/corpus-$name" "$kept/$name" -dict="$here/$dict" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$out/artifacts/$target-" -print_final_stats=1 || status=1
  if [ $keep -eq 1 ]; then
    "$out/$target" -merge=1 -max_len=8192 "$kept/$name" "$out/corpus-$name"
  fi
}
run script_fuzz script.dict
run png_fuzz png.dict
if [ $status -ne 0 ]; then
  echo "fuzzing found a fault: see $out/artifacts/" >&2
fi
exit $status
