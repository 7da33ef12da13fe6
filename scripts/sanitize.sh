#!/usr/bin/env bash
# Builds the portable code and its headless tests with AddressSanitizer (leak
# checking included) and UndefinedBehaviorSanitizer in build/asan, and runs
# the tests. Any report fails the test that raised it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh

build=build/asan
echo "== Configuring $build (g++, RACHULEC_SANITIZE=ON)"
cmake -S . -B "$build" -G "Unix Makefiles" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DRACHULEC_GTK=OFF -DRACHULEC_SANITIZE=ON >/dev/null
echo "== Building"
cmake --build "$build" -j "$(nproc)"
echo "== Testing"
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
