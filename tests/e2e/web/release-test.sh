#!/usr/bin/env bash
# The release ZIP as a teacher unpacks it: the shipped page run over HTTP and
# from file://, and the shared drill cases on the tests' page put beside it.
#   release-test.sh BUILD_DIR WORK_DIR NODE DRIVER CASES_JS SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib.sh"
build=$1 work=$2 node=$3 driver=$4 cases=$5 source=$6
rm -rf "$work"
mkdir -p "$work/unpacked"
(cd "$build" && cpack -B "$work/package" >/dev/null)
zip=$(ls "$work"/package/Rachulec-*-web.zip)
(cd "$work/unpacked" && unzip -q "$zip")
for f in index.html Obrazki/OK.bmp Obrazki/Blad.bmp manifest.webmanifest sw.js icon-192.png \
  icon-512.png CZYTAJ.txt ComicNeue-licencja.txt; do
  [ -f "$work/unpacked/$f" ] || fail "$f is not in $(basename "$zip")"
done
# The note is in code page 1250 and has its Polish sections.
iconv -f CP1250 -t UTF-8 "$work/unpacked/CZYTAJ.txt" | grep -q "NA STRONIE SZKOŁY" ||
  fail "CZYTAJ.txt has no section on the school's website"
cp "$build/page/probe.html" "$work/unpacked/"
for suite in shipped drill; do
  "$node" "$driver" "$suite" --page "$work/unpacked" --cases "$cases" --source "$source" \
    --work "$work/$suite"
done
