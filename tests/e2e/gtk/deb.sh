#!/usr/bin/env bash
# The Debian package: builds it, checks its control fields, has lintian and
# appstreamcli find no error and no warning in it, unpacks it into a
# temporary folder (nothing is installed on this machine), validates its menu
# entry and starts the unpacked program the way the menu would, from the
# entry's Path, until its first question is read; then from a folder without
# an Obrazki folder, where those installed with it are drawn.
#   deb.sh CPACK_CONFIG SOURCE_DIR
set -euo pipefail
config=$1 source=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../../scripts/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$config" -B "$work/out" >/dev/null
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package: ${debs[*]}"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
expected="rachulec_$(field Version)_amd64.deb"
[ "$(basename "$deb")" = "$expected" ] || fail "package file $(basename "$deb"), not $expected"
[ "$(field Package)" = rachulec ] && [ "$(field Architecture)" = amd64 ] || fail "package name or architecture"
for f in Section Priority Maintainer Description; do
  [ -n "$(field "$f")" ] || fail "no $f"
done
depends=$(field Depends)
for p in libgtk-4-1 fonts-comic-neue; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done

# Errors and warnings fail; lintian's notes (I:, P:) are shown, not judged.
lintian --no-cfg --fail-on error,warning --display-level '>=info' "$deb" ||
  fail "lintian reports errors or warnings"

root=$work/root
dpkg-deb -x "$deb" "$root"
app_id=pl.rachulec.Rachulec
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "AppStream metainfo not valid"
# The changelog's newest entry is this version's.
changelog_version=$(zcat "$root/usr/share/doc/rachulec/changelog.gz" | sed -n '1s/^rachulec (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$(field Version)" ] || fail "changelog's newest entry is $changelog_version"
for f in OK.bmp Blad.bmp; do
  cmp -s "$source/Obrazki/$f" "$root/usr/share/rachulec/Obrazki/$f" || fail "picture $f not packaged"
done
entry=$root/usr/share/applications/$app_id.desktop
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop entry not valid"
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Categories)" = "Education;Math;" ] || fail "categories $(key Categories)"
# The window's class (checked on the window by gtk-e2e.sh) ties it to the entry.
[ "$(key Icon)" = "$app_id" ] && [ "$(key StartupWMClass)" = Rachulec ] ||
  fail "icon $(key Icon) not named $app_id, or window class $(key StartupWMClass) not Rachulec"
# Every usual size of the hicolor theme, each what its folder says, and a
# scalable one.
hicolor=$root/usr/share/icons/hicolor
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$hicolor/${size}x$size/apps/$(key Icon).png" ] || fail "no ${size}x$size icon $(key Icon).png"
done
[ -f "$hicolor/scalable/apps/$(key Icon).svg" ] || fail "no scalable icon $(key Icon).svg"
icons=$(find "$hicolor" -path "*/apps/$(key Icon).png")
for icon in $icons; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  actual=$(/usr/bin/python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
assert d[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print("%dx%d" % struct.unpack(">II", d[16:24]))' "$icon") || fail "$icon is not a PNG"
  [ "$actual" = "$size" ] || fail "$icon is $actual, in the folder for $size"
done

# What the menu starts: Exec's program, found on the package's bin folder,
# with Path as the current directory.
exec_name=$(key Exec)
program=$root/usr/bin/${exec_name%% *}
[ -x "$program" ] || fail "Exec=$exec_name is not in the package's /usr/bin"
path=$(key Path)
[ -d "$root$path/Obrazki" ] || fail "Path=$path holds no Obrazki folder"
bash "$here/gtk-e2e.sh" first "$program" "$root$path"
# From a folder without Obrazki, the pictures installed beside the program show;
# this time the package's share folder is one of the desktop's, as /usr/share
# is once installed: the program's icons are found where the desktop looks.
mkdir "$work/elsewhere"
XDG_DATA_DIRS=$root/usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share} \
  bash "$here/gtk-e2e.sh" picture "$program" "$work/elsewhere"
echo "deb: $(basename "$deb") passed"
