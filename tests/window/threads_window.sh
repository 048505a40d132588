#!/usr/bin/env bash
# The window program under ThreadSanitizer, as CTest runs it in the tsan
# build: drive_window.sh's "threads" session must end with exit code 0 and
# no report from the sanitizer. Exit 77 (skipped) when no X server can run.
#   threads_window.sh VIMO OUTDIR
set -u
vimo=$1
out=$2
rm -rf "$out"
# A race ends the program at once with its own exit code, 66.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}"
bash "$(dirname "$0")/drive_window.sh" "$vimo" "$out" threads
[ -e "$out/display-ok" ] || { echo "SKIPPED: no X server (Xvfb) can run here"; exit 77; }
code=$(cat "$out/exit-code" 2>/dev/null || echo none)
if grep -q ThreadSanitizer "$out/stderr" || [ "$code" != 0 ]; then
  echo "expected exit code 0 and no ThreadSanitizer report, found exit code $code:"
  cat "$out/stderr"
  exit 1
fi
# The session reached the program: the click, the keys and the drag.
for line in "key Z" "key Tab" "up left"; do
  grep -qx "$line" "$out/session.vimo" || { echo "the session has no \"$line\""; exit 1; }
done
echo "the window ran its session under ThreadSanitizer without a report"
