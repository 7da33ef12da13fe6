#!/usr/bin/env bash
# Sets up what is missing, builds the native program and packs it for Debian:
# build/native/rachulec_<version>_amd64.deb, to be installed with
#   apt install ./rachulec_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native --target rachulec -j "$(nproc)"
[ -f build/native/CPackDebConfig.cmake ] || { echo "GTK 4 was not found: no native program to pack" >&2; exit 1; }
(cd build/native && cpack --config CPackDebConfig.cmake >/dev/null)
ls build/native/rachulec_*_amd64.deb
