#!/usr/bin/env bash
# The package as an admin deploys it, in a fresh wine prefix of its own and on
# a virtual display of its own: a silent installation, the program started as
# its shortcut starts it, the same version again, the other machine's package
# and back, a newer version, an older one refused, another folder, and the
# silent removal. The newer version and the other machine's package are
# built here from this build's files; this package is the older version.
#   install.sh MSI ARCH VERSION EXE SOURCE_DIR WINTEXT LINKINFO WORK
set -euo pipefail
export LC_ALL=C
msi=$1 arch=$2 version=$3 exe=$4 source=$5 wintext=$6 linkinfo=$7 work=$8
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

rm -rf "$work" && mkdir -p "$work/home"
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all
# No menu entries for the desktop outside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A display of its own, whatever the caller has set; the display ends after
# the wine server.
RACHULEC_DISPLAY= start_virtual_display
on_exit 'wineserver -k 2>/dev/null'
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w

other=$(other_arch "$arch")
next="${version%.*}.$((${version##*.} + 1))"
build_package "$version" "$other" "$work/other.msi"
build_package "$next" "$arch" "$work/newer.msi"
code=$(property "$msi" ProductCode) msi_version=$(property "$msi" ProductVersion)
other_code=$(property "$work/other.msi" ProductCode)
newer_code=$(property "$work/newer.msi" ProductCode)
newer_version=$(property "$work/newer.msi" ProductVersion)

drive_c="$WINEPREFIX/drive_c"
folder_of() { [ "$1" = x64 ] && echo 'C:\Program Files\Rachulec' || echo 'C:\Program Files (x86)\Rachulec'; }
unix() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
win() { winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# msiexec's real exit code: wine hands the shell only its lowest byte. The
# packages lie in C:\packages, whose path needs no quotes, which wine's cmd /c
# would hand on to msiexec.
mkdir -p "$drive_c/packages"
package() {  # FILE: its path in C:\packages
  cp "$1" "$drive_c/packages/" && echo 'C:\packages\'"$(basename "$1")"
}
msiexec() {
  local log  # one per run, kept for a look after a failure
  log="C:\\msiexec-$(($(find "$drive_c" -maxdepth 1 -name 'msiexec-*.log' | wc -l) + 1)).log"
  wine cmd /c "start /wait msiexec $* /l*v $log & call echo exit %^errorlevel%" | tr -d '\r' |
    sed -n 's/^exit //p' || true
}
expect_exit() {  # WANT WHAT ARGS...
  local want=$1 what=$2 got
  shift 2
  got=$(msiexec "$@")
  [ "$got" = "$want" ] || fail "$what: msiexec exits $got, not $want"
}

# The uninstall entries of Rachulec, in either registry view: ProductCode,
# name, version and publisher. wine reads the 64-bit view only with /reg:64.
entries() {
  local view
  for view in 64 32; do
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:$view 2>/dev/null
  done | tr -d '\r' | awk '
    /^HKEY/ { key = $0; sub(/.*\\/, "", key) }
    $1 == "DisplayName" { name[key] = substr($0, index($0, "REG_SZ") + 10) }
    $1 == "DisplayVersion" { ver[key] = $3 }
    $1 == "Publisher" { pub[key] = substr($0, index($0, "REG_SZ") + 10) }
    END { for (k in name) if (name[k] == "Rachulec") print k "\t" name[k] "\t" ver[k] "\t" pub[k] }' |
    sort -u
}
# Every Rachulec file and folder outside Windows' own (the installer's cache)
# and the packages; find's ACTION follows.
installed_paths() {
  find "$drive_c" \( -path "$drive_c/windows" -o -path "$drive_c/packages" \) -prune -o \
    -path '*Rachulec*' "$@"
}
# Every Rachulec.lnk in the prefix: wine puts the all-users shortcut into the
# user's Start menu, Windows into ProgramData's.
shortcuts() { find "$drive_c" -name Rachulec.lnk | sort; }
# What is installed: every Rachulec file and folder with its size and time,
# the shortcuts with their target and working folder, and the entries. A
# shortcut's time is left out: wine runs a package of an installed product
# again and makes its shortcut anew, where Windows does nothing.
state() {
  installed_paths \( -name '*.lnk' -printf '%P\n' -o -printf '%P %s %T@\n' \) | sort
  local lnk
  for lnk in $(shortcuts | tr ' ' '?'); do wine "$linkinfo" "$(win "$lnk")"; done | tr -d '\r'
  entries
}

# expect_installed CODE VERSION FOLDER: the files in FOLDER (Windows path),
# one shortcut to its Rachulec.exe working there, one uninstall entry.
expect_installed() {
  local code=$1 version=$2 folder=$3 dir lnks link
  dir=$(unix "$folder")
  [ -f "$dir/Rachulec.exe" ] && [ -f "$dir/Obrazki/OK.bmp" ] && [ -f "$dir/Obrazki/Blad.bmp" ] ||
    fail "files missing from $folder: $(find "$drive_c" -path '*Rachulec*' 2>/dev/null)"
  [ "$(cd "$dir" && find . | sort | tr '\n' ' ')" = ". ./Obrazki ./Obrazki/Blad.bmp ./Obrazki/OK.bmp ./Rachulec.exe " ] ||
    fail "other files in $folder: $(cd "$dir" && find .)"
  cmp -s "$source/Obrazki/OK.bmp" "$dir/Obrazki/OK.bmp" && cmp -s "$source/Obrazki/Blad.bmp" "$dir/Obrazki/Blad.bmp" ||
    fail "the pictures in $folder differ from ours"
  lnks=$(shortcuts)
  [ "$(wc -l <<<"$lnks")" = 1 ] && [ -n "$lnks" ] || fail "shortcuts: '$lnks'"
  [ "$(basename "$(dirname "$lnks")")" = Programs ] || fail "the shortcut lies in $lnks"
  link=$(wine "$linkinfo" "$(win "$lnks")" | tr -d '\r')
  [ "$(sed -n 1p <<<"$link")" = "$folder\\Rachulec.exe" ] || fail "the shortcut starts $(sed -n 1p <<<"$link")"
  [ "$(sed -n 2p <<<"$link" | sed 's/\\$//')" = "$folder" ] || fail "the shortcut works in $(sed -n 2p <<<"$link")"
  [ "$(entries)" = "$code	Rachulec	$version	The Rachulec authors" ] ||
    fail "uninstall entries, not one of $code $version:"$'\n'"$(entries)"
}
expect_removed() {
  [ -z "$(installed_paths -print)" ] || fail "left behind: $(installed_paths -print)"
  [ -z "$(entries)" ] || fail "uninstall entries left: $(entries)"
}

# The program started as the shortcut starts it, from a folder without
# pictures: its first question, and after a right and a wrong answer the
# tick and the cross, drawn from the two pictures found in its working folder.
texts() { wine "$wintext" "Rachulec v1.0" | tr -d '\r'; }
child() { texts | sed -n "${1}p" | cut -f7; }
colours() { import -window "$1" png:- 2>/dev/null | convert png:- -format %c histogram:info:-; }
expect_program() {
  local wid f1 f2 g1 g2
  (cd "$work/home" && wine start "$(win "$(shortcuts)")")
  # Searched for again and again: a search fails when a window it reads goes.
  # Only a mapped one: wine names the window before it maps it, and focusing
  # an unmapped window is an X error that ends xdotool.
  wid=
  for _ in $(seq 600); do
    wid=$(xdotool search --onlyvisible --name '^Rachulec v1\.0$' 2>/dev/null | head -n1) || true
    [ -z "$wid" ] || break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "the shortcut starts no window"
  xdotool windowfocus --sync "$wid"
  sleep 1
  f1=$(child 1) f2=$(child 3)
  [[ "$f1" =~ ^([1-9]|10)$ && "$f2" =~ ^([1-9]|10)$ ]] || fail "first question: $(texts)"
  [ "$(child 2)" = "*" ] && [ "$(child 4)" = "=" ] && [ "$(child 9)" = Sprawdzenie ] ||
    fail "first question: $(texts)"
  ! colours "$wid" | grep -qi '#00A000\|#D00000' || fail "a picture before any answer"
  xdotool type --delay 50 "$((f1 * f2))"
  xdotool key Return
  sleep 1
  [ "$(child 5)" = "Dobrze!" ] || fail "right answer: $(texts)"
  colours "$wid" | grep -qi '#00A000' || fail "no tick from Obrazki\\OK.bmp after a right answer"
  xdotool key Return
  sleep 1
  g1=$(child 1) g2=$(child 3)
  xdotool type --delay 50 "$((g1 * g2 + 1))"
  xdotool key Return
  sleep 1
  [ "$(child 5)" = "Wynik: $((g1 * g2))" ] || fail "wrong answer: $(texts)"
  colours "$wid" | grep -qi '#D00000' || fail "no cross from Obrazki\\Blad.bmp after a wrong answer"
  xdotool key alt+F4
  for _ in $(seq 100); do xdotool search --name '^Rachulec v1\.0$' >/dev/null 2>&1 || return 0; sleep 0.1; done
  fail "still running after Alt+F4"
}

here=$(package "$msi") folder=$(folder_of "$arch")
other_msi=$(package "$work/other.msi") newer_msi=$(package "$work/newer.msi")
step() { echo "-- $*"; }

step "silent installation of $(basename "$msi")"
expect_exit 0 "installation" /i "$here" /qn
expect_installed "$code" "$msi_version" "$folder"
icon=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s /reg:64 | tr -d '\r' |
  sed -n 's/^ *ProductIcon *REG_SZ *//p')
[[ "$icon" == *"$code"* ]] && cmp -s "$source/resources/MainIcon.ico" "$(unix "$icon")" ||
  fail "Add/Remove Programs shows no icon of ours: '$icon'"
installed=$(state)
expect_program
[ "$(state)" = "$installed" ] || fail "the program's run changed:"$'\n'"$(state)"

step "the same package again, and the same version built again"
expect_exit 0 "the same package again" /i "$here" /qn
[ "$(state)" = "$installed" ] || fail "installing the same package again changed:"$'\n'"$(state)"$'\n'"from"$'\n'"$installed"
build_package "$version" "$arch" "$work/again.msi"
# Windows answers 1638 (another package of this product is installed) and
# does nothing; wine runs it as the installed package again.
got=$(msiexec /i "$(package "$work/again.msi")" /qn)
[ "$got" = 0 ] || [ "$got" = 1638 ] || fail "the same version built again: msiexec exits $got"
[ "$(state)" = "$installed" ] || fail "installing the same version changed:"$'\n'"$(state)"$'\n'"from"$'\n'"$installed"

step "the $other package of the same version replaces it, and the other way round"
expect_exit 0 "the $other package" /i "$other_msi" /qn
expect_installed "$other_code" "$msi_version" "$(folder_of "$other")"
[ ! -e "$(unix "$folder")" ] || fail "$folder left behind by the $other package"
expect_exit 0 "this package over the $other one" /i "$here" /qn
expect_installed "$code" "$msi_version" "$folder"
[ ! -e "$(unix "$(folder_of "$other")")" ] || fail "the $other package's folder left behind"

step "a newer version, $next, upgrades it in place"
expect_exit 0 "the newer version" /i "$newer_msi" /qn
expect_installed "$newer_code" "$newer_version" "$folder"

step "an older version is refused"
upgraded=$(state)
expect_exit 1603 "the older version" /i "$here" /qn
[ "$(state)" = "$upgraded" ] || fail "the refused older version changed:"$'\n'"$(state)"

step "silent removal"
expect_exit 0 "removal" /x "$newer_code" /qn
expect_removed

step "another folder, INSTALLDIR"
expect_exit 0 "installation into C:\\Szkola\\Rachulec" /i "$here" INSTALLDIR='C:\Szkola\Rachulec' /qn
expect_installed "$code" "$msi_version" 'C:\Szkola\Rachulec'
# Windows finds the files where their components were installed; wine looks
# in the package's folders and needs to be told.
expect_exit 0 "removal from C:\\Szkola\\Rachulec" /x "$code" INSTALLDIR='C:\Szkola\Rachulec' /qn
[ ! -e "$drive_c/Szkola/Rachulec" ] || fail "C:\\Szkola\\Rachulec left behind"
expect_removed
echo "msi_install: $arch package of $version passed"
