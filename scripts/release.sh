#!/usr/bin/env bash
# Sets up what is missing, builds the releases and packs them:
#   bash scripts/release.sh [PRESET...]    (windows windows32 web by default)
# build/windows/Rachulec-<version>-win64.zip and
# build/windows32/Rachulec-<version>-win32.zip, each holding Rachulec.exe,
# Obrazki/ and the note CZYTAJ.txt, and next to them the Windows Installer
# packages Rachulec-<version>-x64.msi and Rachulec-<version>-x86.msi and the
# Rachulec.exe that both carry; and the page's
# build/web/Rachulec-<version>-web.zip (index.html, Obrazki/, the manifest,
# the service worker, the icons, the font's licence, CZYTAJ.txt).
#
# Beside them in each folder: SHA256SUMS, the flat SHA-256 of every file
# there (sha256sum -c SHA256SUMS), and for Windows AUTHENTICODE-SHA256, the
# Authenticode hash of the exe and the MSI, which file-hash rules of AppLocker
# and WDAC use and which signing does not change.
#
# Every artefact is dated by the commit (SOURCE_DATE_EPOCH, from
# `git log -1 --format=%ct` unless set), so one commit gives the same bytes
# wherever and whenever it is built, unsigned. With RACHULEC_SIGN_PKCS12 and
# RACHULEC_SIGN_PASSWORD (scripts/signing.sh) both exes are signed before
# they go into the ZIPs and the MSIs, and the MSIs too.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
source scripts/lib.sh
. scripts/signing.sh
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && epoch=$(git log -1 --format=%ct 2>/dev/null); then
  export SOURCE_DATE_EPOCH=$epoch
fi
export TZ=UTC
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(windows windows32 web)
signed=false
if signing_wanted; then signed=true; fi

version() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$1/CMakeCache.txt"; }
# sums FOLDER FILE...: SHA256SUMS of the files, named as they lie there.
sums() {
  local dir=$1
  shift
  (cd "$dir" && sha256sum "$@" >SHA256SUMS)
}

release_windows() {
  local preset=$1 dir=build/$1 v machine arch
  cmake --preset "$preset" >/dev/null
  v=$(version "$preset")
  if [ "$preset" = windows32 ]; then machine=win32 arch=x86; else machine=win64 arch=x64; fi
  # Linked again, so that an exe signed by an earlier run never goes out
  # with a run that does not sign, and packed again with the commit's date.
  rm -f "$dir/app/Rachulec.exe" "$dir/Rachulec-$v-$arch.msi"
  build_preset "$preset" Rachulec
  if $signed; then sign "$dir/app/Rachulec.exe"; fi
  build_preset "$preset" msi
  if $signed; then sign "$dir/Rachulec-$v-$arch.msi"; fi
  (cd "$dir" && cpack -C Release >/dev/null)
  cp "$dir/app/Rachulec.exe" "$dir/Rachulec.exe"
  local files=(Rachulec.exe "Rachulec-$v-$machine.zip" "Rachulec-$v-$arch.msi")
  sums "$dir" "${files[@]}"
  for f in Rachulec.exe "Rachulec-$v-$arch.msi"; do
    echo "$(authenticode_hash "$dir/$f")  $f"
  done >"$dir/AUTHENTICODE-SHA256"
  (cd "$dir" && ls "${files[@]}" SHA256SUMS AUTHENTICODE-SHA256 | sed "s|^|$dir/|")
}

release_web() {
  local v
  build_preset web rachulec_web
  v=$(version web)
  (cd build/web && cpack >/dev/null)
  sums build/web "Rachulec-$v-web.zip"
  echo "build/web/Rachulec-$v-web.zip"
  echo "build/web/SHA256SUMS"
}

for preset in "${presets[@]}"; do
  case $preset in
    windows | windows32) release_windows "$preset" ;;
    web) release_web ;;
    *) echo "release: no release of the preset '$preset' (windows, windows32, web)" >&2; exit 2 ;;
  esac
done
