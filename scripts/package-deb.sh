#!/usr/bin/env bash
# Sets up what is missing, builds the native program and packs it for Debian:
# build/native/rachulec_<version>_amd64.deb, to be installed with
#   apt install ./rachulec_<version>_amd64.deb
# and beside it SHA256SUMS. Dated by the commit (SOURCE_DATE_EPOCH, from
# `git log -1 --format=%ct` unless set): one commit gives the same bytes
# wherever and whenever it is built.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh
bash scripts/setup.sh
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && epoch=$(git log -1 --format=%ct 2>/dev/null); then
  export SOURCE_DATE_EPOCH=$epoch
fi
export TZ=UTC
build_preset native rachulec
[ -f build/native/CPackDebConfig.cmake ] || { echo "GTK 4 was not found: no native program to pack" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/native/CMakeCache.txt)
deb=rachulec_${version}_amd64.deb
rm -f "build/native/$deb"
(cd build/native && cpack --config CPackDebConfig.cmake >/dev/null)
(cd build/native && sha256sum "$deb" >SHA256SUMS)
echo "build/native/$deb"
echo "build/native/SHA256SUMS"
