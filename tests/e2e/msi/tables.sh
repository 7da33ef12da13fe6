#!/usr/bin/env bash
# The package as msiinfo reads it: nothing but ASCII, the files, shortcut and
# upgrade rows an admin relies on, nothing else written, and the codes that
# tell one package from another, as the note and the README name them.
#   tables.sh MSI ARCH VERSION EXE SOURCE_DIR NOTE WORK
set -euo pipefail
export LC_ALL=C
msi=$(realpath "$1") arch=$2 version=$3 exe=$4 source=$5 note=$6 work=$7
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
rm -rf "$work" && mkdir -p "$work/tables"

# wixl garbles letters beyond ASCII without a word: every table and the
# summary are read as text.
# msiinfo writes a table's binary column into a folder beside: here.
for table in $(msiinfo tables "$msi" | tr -d '\r'); do
  (cd "$work/tables" && msiinfo export "$msi" "$table" >"$table.idt")
done
msiinfo suminfo "$msi" >"$work/tables/suminfo.txt"
if grep -nP '[^\x00-\x7F]' "$work"/tables/*.idt "$work/tables/suminfo.txt"; then fail "strings beyond ASCII"; fi

if [ "$arch" = x64 ]; then
  program_files=ProgramFiles64Folder bits=256 template='x64;1033'
else
  program_files=ProgramFilesFolder bits=0 template='Intel;1033'
fi
expect() {  # WHAT WANT GOT
  [ "$2" = "$3" ] || fail "$1:"$'\n'"$3"$'\n'"instead of"$'\n'"$2"
}
expect "summary template" "Template: $template" "$(grep '^Template:' "$work/tables/suminfo.txt")"
expect directories "$(printf '%s\n' "INSTALLDIR	$program_files	Rachulec" \
  "PICTURESDIR	INSTALLDIR	Obrazki" "ProgramMenuFolder	TARGETDIR	." \
  "$program_files	TARGETDIR	." "TARGETDIR		SourceDir" | sort)" "$(rows "$msi" Directory | sort)"
# Components without their GUIDs: name, folder, attributes, condition, key path.
expect components "$(printf '%s\n' "ErrorPicture	PICTURESDIR	$bits		Blad.bmp" \
  "OkPicture	PICTURESDIR	$bits		OK.bmp" "Program	INSTALLDIR	$bits		Rachulec.exe")" \
  "$(rows "$msi" Component | cut -f1,3- | sort)"
expect files "$(printf '%s\n' "Blad.bmp	ErrorPicture	Blad.bmp" "OK.bmp	OkPicture	OK.bmp" \
  "Rachulec.exe	Program	Rachulec.exe")" "$(rows "$msi" File | cut -f1-3 | sort)"
expect "file sizes" "$(stat -c %s "$source/Obrazki/Blad.bmp" "$source/Obrazki/OK.bmp" "$exe")" \
  "$(rows "$msi" File | sort | cut -f4)"
expect features "$(printf 'Rachulec\t%s\n' ErrorPicture OkPicture Program)" \
  "$(rows "$msi" FeatureComponents | sort)"
# The shortcut: folder, name, component, target, working folder.
expect shortcut "ProgramMenuFolder	Rachulec	Program	[#Rachulec.exe]	INSTALLDIR" \
  "$(rows "$msi" Shortcut | cut -f2-5,12)"

msi_version=$(property "$msi" ProductVersion)
upgrade_code=$(property "$msi" UpgradeCode)
product_code=$(property "$msi" ProductCode)
# Any Rachulec up to this version is removed first (minimum and maximum both
# inclusive: 0x300); a newer one is only detected, and stops the installation.
expect upgrade "$(printf '%s\n' "$upgrade_code	0.0.0	$msi_version		768		WIX_UPGRADE_DETECTED" \
  "$upgrade_code	$msi_version			2		WIX_DOWNGRADE_DETECTED" | sort)" \
  "$(rows "$msi" Upgrade | sort)"
expect "downgrade refusal" "NOT WIX_DOWNGRADE_DETECTED	A newer version of Rachulec is already installed. Uninstall it first to install version $version." \
  "$(rows "$msi" LaunchCondition)"
sequence=$(rows "$msi" InstallExecuteSequence | sort -t$'\t' -k3n | cut -f1 | tr '\n' ' ')
[[ "$sequence" == *"FindRelatedProducts "*"LaunchConditions "*"InstallValidate RemoveExistingProducts InstallInitialize "* ]] ||
  fail "the old product is not found first and removed before the installation: $sequence"
for p in "ProductName Rachulec" "Manufacturer The Rachulec authors" "ALLUSERS 1" \
  "ARPPRODUCTICON Rachulec.ico"; do
  expect "property ${p%% *}" "${p#* }" "$(property "$msi" "${p%% *}")"
done
expect "icon stream" "$(cat "$source/resources/MainIcon.ico" | md5sum)" \
  "$(msiinfo extract "$msi" Icon.Rachulec.ico | md5sum)"
# Nothing but the files and the shortcut: no registry, no actions of our own.
for table in Registry CustomAction RemoveFile IniFile Environment ServiceInstall; do
  [ ! -s "$work/tables/$table.idt" ] || [ -z "$(rows "$msi" "$table")" ] || fail "rows in $table"
done

# The version's three fields, and the versions that do not fit.
for case in 1.1.1.10=1.1.1010 1.1.1.11=1.1.1011 1.1.2.0=1.1.2000 1.2.0.0=1.2.0 \
  2.0.0.0=2.0.0 255.255.64.999=255.255.64999 1.1.1.1000= 1.1.65.0= 256.0.0.0= 1.1.1= 1.1.1.x=; do
  v=${case%=*} want=${case#*=}
  if build_package "$v" "$arch" "$work/v.msi" 2>/dev/null; then
    expect "the package version of $v" "$want" "$(property "$work/v.msi" ProductVersion)"
  else
    [ -z "$want" ] || fail "no package of version $v"
    [ ! -e "$work/v.msi" ] || fail "a package of version $v, which does not fit"
  fi
done
expect "this package's version" "$(build_package "$version" "$arch" "$work/v.msi" && property "$work/v.msi" ProductVersion)" "$msi_version"

# The same version built again is the same product; another version or the
# other machine is another product of the same UpgradeCode. A component keeps
# its GUID from version to version, and the machines share none.
other=$(other_arch "$arch")
build_package "$version" "$arch" "$work/again.msi"
build_package "${version%.*}.$((${version##*.} + 1))" "$arch" "$work/newer.msi"
build_package "$version" "$other" "$work/other.msi"
expect "ProductCode built again" "$product_code" "$(property "$work/again.msi" ProductCode)"
expect "components built again" "$(component_guids "$msi")" "$(component_guids "$work/again.msi")"
expect "components of the newer version" "$(component_guids "$msi")" "$(component_guids "$work/newer.msi")"
for p in "$work/newer.msi" "$work/other.msi"; do
  expect "UpgradeCode of $(basename "$p")" "$upgrade_code" "$(property "$p" UpgradeCode)"
  [ "$(property "$p" ProductCode)" != "$product_code" ] || fail "$(basename "$p") has this ProductCode"
done
[ -z "$(comm -12 <(component_guids "$msi") <(component_guids "$work/other.msi"))" ] ||
  fail "components shared with the $other package"

# Built again elsewhere at another time, the same bytes, dated by
# SOURCE_DATE_EPOCH in UTC whatever the zone; another exe, another package
# code (the package's revision number).
revision() { msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'; }
when=1700000000
mkdir -p "$work/elsewhere"
SOURCE_DATE_EPOCH=$when build_package "$version" "$arch" "$work/dated.msi"
SOURCE_DATE_EPOCH=$when TZ=Asia/Tokyo source="$source" exe="$exe" faketime -f '+30d' bash -c "$(declare -f build_package)"'; build_package "$@"' \
  _ "$version" "$arch" "$work/elsewhere/again.msi"
cmp "$work/dated.msi" "$work/elsewhere/again.msi" || fail "the same package built again elsewhere differs"
expect "creation time" "Created: $(TZ=UTC date -d @$when '+%a %b %e %H:%M:%S %Y')" \
  "$(TZ=UTC msiinfo suminfo "$work/dated.msi" | grep '^Created:')"
cp "$exe" "$work/other.exe" && printf 'x' >>"$work/other.exe"
exe="$work/other.exe" SOURCE_DATE_EPOCH=$when build_package "$version" "$arch" "$work/other-exe.msi"
[ "$(revision "$work/other-exe.msi")" != "$(revision "$work/dated.msi")" ] ||
  fail "another exe, the same package code $(revision "$work/dated.msi")"
[[ "$(revision "$work/dated.msi")" =~ ^\{[0-9A-F]{8}-([0-9A-F]{4}-){3}[0-9A-F]{12}\}$ ]] ||
  fail "package code '$(revision "$work/dated.msi")'"

# The note and the README give the admin these codes for detection rules.
other_code=$(property "$work/other.msi" ProductCode)
for doc in "$note" "$source/README.md"; do
  for code in "$upgrade_code" "$product_code" "$other_code"; do
    grep -qF "$code" "$doc" || fail "$(basename "$doc") does not name $code"
  done
done
echo "msi_tables: $arch package of $version ($msi_version) passed"
