#!/usr/bin/env bash
# The window's start-up on a private X server (Xvfb): over 10 starts of
# `vimo --scale 1`, the time from the process's start to the first drawing
# on the display and to the first pixel that is not black (the program's
# first frame), and the program's peak memory and threads half a second
# after that; each as min / median / max.
#   bench/startup.sh [path/to/vimo] [starts]   (default: the release build's, 10)
set -euo pipefail
cd "$(dirname "$0")/.."
vimo=${1:-build/release/src/host/vimo}
starts=${2:-10}
helper=build/release/bench/startup/first_frame
if [ ! -x "$vimo" ] || [ ! -x "$helper" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target vimo first_frame -j "$(nproc)" >/dev/null
fi
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is missing (scripts/install-deps.sh bench installs it)" >&2; exit 2; }

work=$(mktemp -d)
# A black root window, so that the first pixel that is not black is the program's.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -br 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

for _ in $(seq "$starts"); do
  "$helper" "$vimo" --scale 1 >>"$work/runs"
done
awk '
  { for (i = 1; i <= 4; ++i) v[i, NR] = $i }
  function show(label, col, unit, scale,   n, i, j, t, a) {
    n = NR
    for (i = 1; i <= n; ++i) a[i] = v[col, i] / scale
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    med = n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    printf "%-44s %8.1f / %8.1f / %8.1f %s\n", label, a[1], med, a[n], unit
  }
  END {
    printf "%d starts of vimo --scale 1 under Xvfb, min / median / max:\n", NR
    show("start to the first drawing on the display", 1, "ms", 1)
    show("start to the first frame (not black)", 2, "ms", 1)
    show("peak memory (VmHWM)", 3, "MiB", 1024)
    show("threads", 4, "", 1)
  }' "$work/runs"
