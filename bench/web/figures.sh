#!/usr/bin/env bash
# The web page's figures: builds the page (the web preset), installs
# playwright-core for tests/web, then prints the page's sizes, load to first
# frame and idle CPU in headless Chromium, and the graphics cases natively and
# as WebAssembly with their ratios.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/serve-web.sh --build-only >/dev/null
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
node bench/web/page_figures.mjs build/web/page
echo
bench/web/compare.sh
