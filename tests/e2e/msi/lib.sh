# Sourced by the package tests: packages of other versions and machines built
# from this build's files, and a package's tables read with msiinfo.
# Needs $source (the repository) and $exe (this build's Rachulec.exe).

source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib.sh"

# build_package VERSION ARCH OUTPUT
build_package() {
  cmake -D VERSION="$1" -D ARCH="$2" -D EXE="$exe" -D PICTURES="$source/Obrazki" \
    -D ICON="$source/resources/MainIcon.ico" -D OUTPUT="$3" -D WORK="$3.files" -D SOURCE_DIR="$source" \
    -P "$source/packaging/msi/BuildMsi.cmake" >/dev/null
}

# The rows of a table, without the three header lines.
rows() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
property() { rows "$1" Property | awk -F'\t' -v p="$2" '$1 == p { print $2 }'; }
component_guids() { rows "$1" Component | cut -f2 | sort; }

other_arch() { [ "$1" = x64 ] && echo x86 || echo x64; }
