#!/usr/bin/env bash
# The web page's end-to-end test, as CTest runs it:
#   run-page-test.sh PAGE_DIR SHOTS_DIR VIMO NODE_DIR
# runs each scenario (tests/web/*.vimo) through the headless runner VIMO (the
# shots go to SHOTS_DIR/NAME/), then drives the page that the build put in
# PAGE_DIR in Chromium through the same scenarios, with the playwright-core
# that scripts/install-deps.sh test installed under NODE_DIR. It installs and
# builds nothing. Exit 77 only when Chromium cannot start.
set -euo pipefail

page=$1
shots=$2
vimo=$3
node_dir=$4
here=$(cd "$(dirname "$0")" && pwd)

if [ ! -f "$page/vimo.js" ]; then
  echo "The page is not built ($page/vimo.js is missing): the test build builds it." >&2
  exit 1
fi
if [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  echo "playwright-core is missing from $node_dir: scripts/install-deps.sh test installs it." >&2
  exit 1
fi

echo "Running the scenarios through the headless runner"
rm -rf "$shots"
scenarios=("$here"/*.vimo)
for scenario in "${scenarios[@]}"; do
  name=$(basename "$scenario" .vimo)
  # The runner reads the script's "# options: ..." line itself.
  mkdir -p "$shots/$name"
  (cd "$shots/$name" && "$vimo" --script "$scenario")
done

echo "Driving the page in Chromium"
VIMO_NODE_DIR=$node_dir node "$here/page_test.mjs" "$page" "$shots" "${scenarios[@]}"
