# Sourced by scripts/release.sh: Authenticode signing with osslsigncode, and
# the Authenticode hash of a file, signed or not.
#
# Signing happens when both variables name what it needs:
#   RACHULEC_SIGN_PKCS12    the PKCS#12 file with the certificate and its key
#   RACHULEC_SIGN_PASSWORD  its password (handed to osslsigncode through a
#                           pipe, never on a command line, never printed)
#   RACHULEC_SIGN_TSA_URL   optional: an RFC 3161 time-stamp server
# SHA-256 throughout.

signing_fail() { echo "release: $*" >&2; exit 1; }

# signing_wanted: true when the variables ask for signing; says so in one
# line either way, and stops on half a configuration.
signing_wanted() {
  local file=${RACHULEC_SIGN_PKCS12:-}
  if [ -z "$file" ] && [ -z "${RACHULEC_SIGN_PASSWORD+set}" ]; then
    echo "Not signed: RACHULEC_SIGN_PKCS12 and RACHULEC_SIGN_PASSWORD are not set."
    return 1
  fi
  [ -n "$file" ] || signing_fail "RACHULEC_SIGN_PASSWORD is set, but RACHULEC_SIGN_PKCS12 names no file"
  [ -n "${RACHULEC_SIGN_PASSWORD+set}" ] || signing_fail "RACHULEC_SIGN_PKCS12 is set, but RACHULEC_SIGN_PASSWORD is not"
  [ -r "$file" ] || signing_fail "RACHULEC_SIGN_PKCS12: cannot read $file"
  echo "Signing with $file${RACHULEC_SIGN_TSA_URL:+, time-stamped by $RACHULEC_SIGN_TSA_URL}."
}

# sign FILE: FILE signed in place (an exe or an MSI).
sign() {
  local file=$1 stamp=()
  [ -z "${RACHULEC_SIGN_TSA_URL:-}" ] || stamp=(-ts "$RACHULEC_SIGN_TSA_URL")
  rm -f "$file.signed"
  osslsigncode sign -pkcs12 "$RACHULEC_SIGN_PKCS12" \
    -readpass <(printf '%s' "$RACHULEC_SIGN_PASSWORD") -h sha256 -n Rachulec "${stamp[@]}" \
    -in "$file" -out "$file.signed" >/dev/null ||
    signing_fail "osslsigncode could not sign $file"
  mv "$file.signed" "$file"
}

# signed_digest FILE: the Authenticode hash osslsigncode calculates of a
# signed FILE; for an MSI it calls it the DigitalSignature.
signed_digest() {
  local report
  report=$(osslsigncode verify -in "$1" 2>/dev/null) || true
  for label in "Calculated DigitalSignature" "Calculated message digest"; do
    sed -n "s/^$label *: *\([0-9A-F]*\).*/\1/p" <<<"$report" | head -n1 | grep . && return
  done
  return 0
}

# authenticode_hash FILE: the SHA-256 Authenticode hash (upper-case hex) that
# file-hash rules of AppLocker and WDAC use. osslsigncode prints it only for
# a signed file: an unsigned one is signed for the purpose, in a copy, with a
# key made for it and thrown away.
authenticode_hash() {
  local file=$1 digest scratch
  digest=$(signed_digest "$file")
  if [ -z "$digest" ]; then
    scratch=$(mktemp -d)
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$scratch/key.pem" -out "$scratch/cert.pem" \
      -days 1 -subj "/CN=Authenticode hash only" 2>/dev/null &&
      osslsigncode sign -certs "$scratch/cert.pem" -key "$scratch/key.pem" -h sha256 \
        -in "$file" -out "$scratch/signed" >/dev/null &&
      digest=$(signed_digest "$scratch/signed")
    rm -rf "$scratch"
  fi
  [ -n "$digest" ] || signing_fail "no Authenticode hash of $file"
  echo "$digest"
}
