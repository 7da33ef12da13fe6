#!/usr/bin/env bash
# Sets up what is missing, builds the Windows release and packs it:
# build/windows/Rachulec-<version>-win64.zip holding Rachulec.exe and Obrazki/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target Rachulec -j "$(nproc)"
(cd build/windows && cpack -C Release >/dev/null)
ls build/windows/Rachulec-*-win64.zip
