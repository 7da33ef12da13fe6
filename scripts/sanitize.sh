#!/usr/bin/env bash
# Builds the portable code and its headless tests with AddressSanitizer (leak
# checking included) and UndefinedBehaviorSanitizer in build/asan, and runs
# the tests (the asan presets). Any report fails the test that raised it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh
bash scripts/setup.sh

echo "== Building the asan preset (build/asan: g++, RACHULEC_SANITIZE=ON)"
build_preset asan
echo "== Testing"
ctest --preset asan -j "${RACHULEC_JOBS:-$(nproc)}"
