#!/usr/bin/env bash
# Releases anyone can verify, as an admin checks them:
#   reproducible.sh WORK
# run by scripts/test.sh after every build and test of this checkout.
# 1. This checkout's releases of the 64-bit Windows build, the page and the
#    Debian package, made with the README's commands on the builds already
#    there: SHA256SUMS matches, and the ZIP and the MSI carry the exe built.
# 2. A clone of the same commit (with this checkout's changes not yet
#    committed), in a folder of another name, built from nothing with the same
#    commands under another clock and time zone: the same bytes, every one.
# 3. There, signed with a certificate made here and thrown away: the exe and
#    the MSI verify against it, the ZIP and the MSI carry the signed exe, the
#    signature removed gives back the unsigned exe, the Authenticode hashes
#    are the unsigned ones, and the signed MSI installs silently under wine.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(realpath -m "$1")
source "$root/scripts/lib.sh"
step() { echo "-- $*"; }
rm -rf "$work" && mkdir -p "$work"
# The unsigned default, dated by the commit, whatever the caller has set.
unset SOURCE_DATE_EPOCH RACHULEC_SIGN_PKCS12 RACHULEC_SIGN_PASSWORD RACHULEC_SIGN_TSA_URL

# The releases of one checkout, made by the README's commands, run through
# WRAPPER when one is given.
release() {  # CHECKOUT LOG [WRAPPER...]
  local checkout=$1 log=$2
  shift 2
  "$@" bash -c 'cd "$1" && bash scripts/release.sh windows web && bash scripts/package-deb.sh' _ "$checkout" \
    >"$log" 2>&1 || { tail -n 40 "$log" >&2; fail "the releases of $checkout failed (log: $log)"; }
}
version=$(sed -n 's/^project(Rachulec VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
artefacts=(build/windows/Rachulec.exe "build/windows/Rachulec-$version-win64.zip"
  "build/windows/Rachulec-$version-x64.msi" build/windows/SHA256SUMS build/windows/AUTHENTICODE-SHA256
  "build/web/Rachulec-$version-web.zip" build/web/SHA256SUMS
  "build/native/rachulec_${version}_amd64.deb" build/native/SHA256SUMS)

# The exe inside a build's ZIP and MSI.
zipped_exe() { unzip -p "$1/build/windows/Rachulec-$version-win64.zip" "Rachulec-$version-win64/Rachulec.exe"; }
msi_exe() {  # CHECKOUT OUT
  rm -rf "$2.files" && mkdir -p "$2.files"
  (cd "$2.files" && msiextract "$1/build/windows/Rachulec-$version-x64.msi" >/dev/null)
  find "$2.files" -name Rachulec.exe -exec cp {} "$2" \;
  [ -s "$2" ] || fail "no Rachulec.exe in the MSI of $1"
}
expect_one_exe() {  # CHECKOUT
  cmp -s <(zipped_exe "$1") "$1/build/windows/Rachulec.exe" || fail "the ZIP of $1 carries another Rachulec.exe"
  msi_exe "$1" "$work/msi.exe"
  cmp -s "$work/msi.exe" "$1/build/windows/Rachulec.exe" || fail "the MSI of $1 carries another Rachulec.exe"
  cmp -s "$1/build/windows/Rachulec.exe" "$1/build/windows/app/Rachulec.exe" ||
    fail "the release's Rachulec.exe is not the one built in $1"
}
expect_sums() {  # CHECKOUT
  local dir
  for dir in windows web native; do
    (cd "$1/build/$dir" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS of $1/build/$dir does not match"
  done
}

step "two ZIPs of the same files, repacked, are the same bytes"
# Made by other owners, at other times and zones, in other orders, as CPack
# makes them on other machines: cmake/repack_zip.py leaves none of that.
for z in a b; do
  mkdir -p "$work/zips/$z/top/Obrazki"
  printf 'program' >"$work/zips/$z/top/Rachulec.exe" && chmod 755 "$work/zips/$z/top/Rachulec.exe"
  printf 'picture' >"$work/zips/$z/top/Obrazki/OK.bmp"
done
touch -d '2001-02-03 04:05:06' "$work/zips/a/top/Rachulec.exe"
chown -R 1234:1234 "$work/zips/b"
(cd "$work/zips/a" && zip -qr ../a.zip top/Rachulec.exe top/Obrazki)
(cd "$work/zips/b" && TZ=Asia/Tokyo zip -qr ../b.zip top/Obrazki top/Rachulec.exe)
when=1700000000
for z in a b; do python3 "$root/cmake/repack_zip.py" "$work/zips/$z.zip" "$when"; done
cmp "$work/zips/a.zip" "$work/zips/b.zip" || fail "the two ZIPs repacked differ"
[ "$(unzip -Z1 "$work/zips/a.zip" | tr '\n' ' ')" = "top/Obrazki/ top/Obrazki/OK.bmp top/Rachulec.exe " ] ||
  fail "entries not sorted: $(unzip -Z1 "$work/zips/a.zip")"
[ "$(unzip -Zl "$work/zips/a.zip" | grep -c " $(TZ=UTC date -d @$when +%y-%b-%d\ %H:%M) ")" = 3 ] ||
  fail "entries not dated $(TZ=UTC date -d @$when): $(unzip -Zl "$work/zips/a.zip")"
! unzip -Zv "$work/zips/a.zip" | grep -q "subfield" || fail "extra fields left: $(unzip -Zv "$work/zips/a.zip")"

step "the releases of this checkout"
release "$root" "$work/first.log"
[ "$(grep -c '^Not signed' "$work/first.log")" = 1 ] || fail "no one line saying that nothing is signed"
expect_sums "$root"
expect_one_exe "$root"
[ "$(cut -d' ' -f3 "$root/build/windows/AUTHENTICODE-SHA256" | tr '\n' ' ')" = "Rachulec.exe Rachulec-$version-x64.msi " ] ||
  fail "AUTHENTICODE-SHA256 names other files: $(cat "$root/build/windows/AUTHENTICODE-SHA256")"

step "a clone in another folder, built under another clock"
clone="$work/another-checkout"
git clone -q --no-checkout "$root" "$clone"
git -C "$clone" fetch -q "$root" HEAD
git -C "$clone" checkout -q --detach FETCH_HEAD
# What this checkout has not committed yet, so that both build the same.
git -C "$root" diff --binary HEAD >"$work/changes.diff"
[ ! -s "$work/changes.diff" ] || git -C "$clone" apply --binary "$work/changes.diff"
(cd "$root" && git ls-files -z --others --exclude-standard | tar -c --null -T - -f -) | tar -x -C "$clone"
# Time as far ahead as a release made next year, in a zone 14 hours ahead of
# UTC; SOURCE_DATE_EPOCH left to the scripts.
[ $(($(faketime -f '+400d' date +%s) - $(date +%s))) -gt $((399 * 86400)) ] || fail "faketime does not move the clock"
release "$clone" "$work/second.log" env -u SOURCE_DATE_EPOCH TZ=Pacific/Kiritimati faketime -f '+400d'
for a in "${artefacts[@]}"; do
  cmp "$root/$a" "$clone/$a" || fail "$a differs between the two builds"
done
expect_sums "$clone"

step "signed with a throw-away certificate"
certs="$work/certificate"
mkdir -p "$certs"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$certs/key.pem" -out "$certs/cert.pem" -days 2 \
  -subj "/CN=Rachulec test signer" -addext extendedKeyUsage=codeSigning 2>/dev/null
password="test-$RANDOM$RANDOM"
openssl pkcs12 -export -inkey "$certs/key.pem" -in "$certs/cert.pem" -out "$certs/signer.p12" \
  -passout fd:3 3< <(printf '%s' "$password")
cp "$clone/build/windows/Rachulec.exe" "$work/unsigned.exe"
signed_release() {  # PASSWORD LOG
  (cd "$clone" && RACHULEC_SIGN_PKCS12="$certs/signer.p12" RACHULEC_SIGN_PASSWORD="$1" \
    bash scripts/release.sh windows) >"$2" 2>&1
}
signed_release "wrong $password" "$work/wrong.log" && fail "a wrong password signs"
grep -q "could not sign" "$work/wrong.log" || fail "a wrong password gives no reason: $(tail -n 5 "$work/wrong.log")"
signed_release "$password" "$work/signed.log" || { tail -n 40 "$work/signed.log" >&2; fail "signing failed"; }
! grep -qF "$password" "$work/signed.log" "$work/wrong.log" || fail "the password is printed"
exe="$clone/build/windows/Rachulec.exe" msi="$clone/build/windows/Rachulec-$version-x64.msi"
for f in "$exe" "$msi"; do
  osslsigncode verify -in "$f" -CAfile "$certs/cert.pem" >"$work/verify.txt" 2>&1 ||
    { cat "$work/verify.txt" >&2; fail "$(basename "$f") does not verify against the certificate"; }
  grep -q "Message digest algorithm *: SHA256" "$work/verify.txt" || fail "$(basename "$f") is not signed with SHA-256"
done
expect_one_exe "$clone"
(cd "$clone/build/windows" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the signed files"
# The Authenticode hashes: the exe's that of the unsigned one; the MSI's
# that of the same package unsigned, built here again around the signed exe.
hash_of() { sed -n "s/  $2\$//p" "$1/build/windows/AUTHENTICODE-SHA256"; }
[ "$(hash_of "$root" Rachulec.exe)" = "$(hash_of "$clone" Rachulec.exe)" ] ||
  fail "signing changed the exe's Authenticode hash: $(hash_of "$root" Rachulec.exe), $(hash_of "$clone" Rachulec.exe)"
cmake -D VERSION="$version" -D ARCH=x64 -D EXE="$exe" -D PICTURES="$clone/Obrazki" \
  -D ICON="$clone/resources/MainIcon.ico" -D OUTPUT="$work/unsigned.msi" -D WORK="$work/unsigned.msi.files" \
  -D SOURCE_DIR="$clone" -P "$clone/packaging/msi/BuildMsi.cmake" >/dev/null
unsigned_msi_hash=$(. "$root/scripts/signing.sh" && authenticode_hash "$work/unsigned.msi")
[ "$unsigned_msi_hash" = "$(hash_of "$clone" "Rachulec-$version-x64.msi")" ] ||
  fail "signing changed the MSI's Authenticode hash: $unsigned_msi_hash, $(hash_of "$clone" "Rachulec-$version-x64.msi")"
osslsigncode remove-signature -in "$exe" -out "$work/removed.exe" >/dev/null
cmp "$work/removed.exe" "$work/unsigned.exe" || fail "without its signature the exe is not the unsigned one"

step "the signed MSI installs silently under wine"
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
RACHULEC_DISPLAY= start_virtual_display
on_exit 'wineserver -k 2>/dev/null'
wineboot -i >/dev/null 2>&1
wineserver -w
mkdir -p "$WINEPREFIX/drive_c/packages"
cp "$msi" "$WINEPREFIX/drive_c/packages/signed.msi"
msiexec() {  # ARGS...: msiexec's exit code
  wine cmd /c "start /wait msiexec $* & call echo exit %^errorlevel%" | tr -d '\r' | sed -n 's/^exit //p' || true
}
[ "$(msiexec /i 'C:\packages\signed.msi' /qn)" = 0 ] || fail "the signed MSI does not install silently"
cmp "$WINEPREFIX/drive_c/Program Files/Rachulec/Rachulec.exe" "$exe" || fail "the signed MSI installs another exe"
[ "$(msiexec /x 'C:\packages\signed.msi' /qn)" = 0 ] || fail "the signed MSI does not uninstall silently"
[ ! -e "$WINEPREFIX/drive_c/Program Files/Rachulec/Rachulec.exe" ] || fail "the signed MSI leaves its exe behind"
# The clone's builds and the prefix are large; the logs stay.
wineserver -k 2>/dev/null || true
rm -rf "$clone" "$WINEPREFIX"
echo "reproducible: $version: ${#artefacts[@]} artefacts identical, signing verified: passed"
