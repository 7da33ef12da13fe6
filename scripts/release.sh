#!/usr/bin/env bash
# Sets up what is missing, builds both Windows releases and packs them:
# build/windows/Rachulec-<version>-win64.zip and
# build/windows32/Rachulec-<version>-win32.zip, each holding Rachulec.exe,
# Obrazki/ and the note CZYTAJ.txt, and next to them the Windows Installer
# packages Rachulec-<version>-x64.msi and Rachulec-<version>-x86.msi.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
for preset in windows windows32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target Rachulec msi -j "$(nproc)"
  (cd "build/$preset" && cpack -C Release >/dev/null)
done
ls build/windows/Rachulec-*-win64.zip build/windows32/Rachulec-*-win32.zip \
  build/windows/Rachulec-*-x64.msi build/windows32/Rachulec-*-x86.msi
