#!/usr/bin/env bash
# Sets up what is missing, builds every preset and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh
bash scripts/setup.sh
# Layers point one way: the include rules of docs/ARCHITECTURE.md.
bash scripts/check-includes.sh
# Every C++ file in the checked-in format; without --Werror a file out of
# format would only be reported.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

jobs=$(nproc)
build_preset native
ctest --preset native -j "$jobs"
# The native tests again under the sanitizers, and the fuzzers for a bounded time.
bash scripts/sanitize.sh
bash scripts/fuzz.sh "${RACHULEC_FUZZ_SECONDS:-30}"

# The page: its headless tests under node, the page itself in Chromium
# headless (tests/web), and the release ZIP unpacked and run the same way.
build_preset web
ctest --preset web -j "$jobs"

# Both Windows builds, then their tests side by side, each build on a virtual
# display and in a wine prefix of its own, so that neither takes the other's
# foreground. The 20,000-round soak, the longest test by far, runs on the
# 64-bit build; meanwhile the 32-bit build runs every other test.
build_preset windows
build_preset windows32
start_virtual_display
log32=build/windows32/ctest.log
(
  unset RACHULEC_DISPLAY
  start_virtual_display
  export RACHULEC_WINEPREFIX="$PWD/build/windows32/wineprefix"
  ctest --preset windows32 -j "$jobs" -E '^soak_tests$'
) >"$log32" 2>&1 &
tests32=$!
status=0
RACHULEC_WINEPREFIX="$PWD/build/windows/wineprefix" ctest --preset windows -j "$jobs" || status=$?
status32=0
wait "$tests32" || status32=$?
echo "--- the 32-bit build's tests ($log32):"
cat "$log32"
# Only the wine servers of this run's prefixes, each named by its prefix; the
# caller's own prefix (by default ~/.wine) is left alone.
for prefix in build/*/wineprefix*; do
  [ -d "$prefix" ] || continue
  WINEPREFIX="$PWD/$prefix" wineserver -k 2>/dev/null || true
done
# Releases anyone can verify: this checkout's releases and a second clone's,
# built under another clock, must be the same bytes; signing with a test
# certificate (tests/release). Last, since it packs this checkout's builds.
status_release=0
bash tests/release/reproducible.sh build/reproducible || status_release=$?
[ "$status" -eq 0 ] && [ "$status32" -eq 0 ] && [ "$status_release" -eq 0 ]
