#!/usr/bin/env bash
# Sets up what is missing, builds both presets and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
# Layers point one way: the include rules of docs/ARCHITECTURE.md.
bash scripts/check-includes.sh
# Every C++ file in the checked-in format; without --Werror a file out of
# format would only be reported.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

jobs=$(nproc)
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native
# The native tests again under the sanitizers, and the fuzzers for a bounded time.
bash scripts/sanitize.sh
bash scripts/fuzz.sh "${RACHULEC_FUZZ_SECONDS:-30}"

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
source scripts/xvfb.sh
start_virtual_display
ctest --preset windows
wineserver -k 2>/dev/null || true
