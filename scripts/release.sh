#!/usr/bin/env bash
# Sets up what is missing, builds both Windows releases and packs them:
# build/windows/Rachulec-<version>-win64.zip and
# build/windows32/Rachulec-<version>-win32.zip, each holding Rachulec.exe,
# Obrazki/ and the note CZYTAJ.txt, and next to them the Windows Installer
# packages Rachulec-<version>-x64.msi and Rachulec-<version>-x86.msi; and
# the page's build/web/Rachulec-<version>-web.zip (index.html, Obrazki/, the
# manifest, the service worker, the icons, the font's licence, CZYTAJ.txt).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
for preset in windows windows32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target Rachulec msi -j "$(nproc)"
  (cd "build/$preset" && cpack -C Release >/dev/null)
done
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web --target rachulec_web -j "$(nproc)"
(cd build/web && cpack >/dev/null)
ls build/windows/Rachulec-*-win64.zip build/windows32/Rachulec-*-win32.zip \
  build/windows/Rachulec-*-x64.msi build/windows32/Rachulec-*-x86.msi \
  build/web/Rachulec-*-web.zip
