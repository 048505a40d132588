#!/usr/bin/env bash
# The one way golden images change (make update-goldens): builds the test
# build, runs every end-to-end script with the runner's --update-goldens, so
# each expect-shot writes its golden image (every other expectation is still
# checked), then runs the unit tests, whose golden comparisons leave the
# screen beside each golden image that differs as NAME.actual.png, and takes
# those as the new golden images. Look at `git diff --stat` afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset test >/dev/null
cmake --build --preset test -j "${JOBS:-$(nproc)}"
vimo="$PWD/build/test/src/host/vimo"

# Screens left by earlier failing runs are not this run's.
find tests -name '*.actual.png' -delete

status=0
for script in tests/e2e/*.vimo; do
  (cd tests/e2e && "$vimo" --update-goldens --script "$(basename "$script")") || status=1
done

# The unit tests that compare with golden images fail where one changed;
# what matters here is the screens they leave.
ctest --preset test -j "${JOBS:-$(nproc)}" -LE 'e2e|robustness|window|web' >/dev/null 2>&1 || true
while IFS= read -r actual; do
  golden="${actual%.actual.png}.png"
  mv "$actual" "$golden"
  echo "updated $golden"
done < <(find tests -name '*.actual.png')

if [ $status -ne 0 ]; then
  echo "an end-to-end script failed an expectation other than its golden images" >&2
fi
exit $status
