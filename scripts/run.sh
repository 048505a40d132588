#!/usr/bin/env bash
# The run command (make run): installs what is missing, builds the optimised
# program and starts it in a window. Without a display it says so and runs
# the tour script through the headless runner instead, writing the tour's
# screenshots to tour/. Arguments go to the program (e.g. --scale 2).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
scripts/quiet-build.sh release vimo
vimo="$PWD/build/release/src/host/vimo"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): running the tour headless instead, screenshots in $PWD/tour/"
  mkdir -p tour
  rm -f tour/*.png
  cd tour
  exec "$vimo" --script ../scripts/tour.vimo
fi
exec "$vimo" "$@"
