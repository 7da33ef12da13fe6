#!/usr/bin/env bash
# Lighthouse's accessibility, best-practices and SEO categories for the page
# as the release ships it, served gzipped, on Debian's Chromium: each must be
# 1. Run by hand (it needs the npm registry once, which the tests never do);
# the pinned Lighthouse goes into build/lighthouse.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh
version=12.8.2
tool=build/lighthouse
if [ "$(node -p "try { require('./$tool/node_modules/lighthouse/package.json').version } catch { '' }")" != "$version" ]; then
  npm install --prefix "$tool" --no-audit --no-fund --no-save "lighthouse@$version"
fi
build_preset web rachulec_web
node tests/web/lighthouse.mjs "$tool/node_modules/lighthouse/cli/index.js" build/web/page build/web/lighthouse
