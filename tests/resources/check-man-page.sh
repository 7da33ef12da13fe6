#!/usr/bin/env bash
# The manual page as man formats it on the reader's machine: no word broken
# by hyphenation at any usual terminal width (Polish words would be split by
# English patterns), and one space, not a sentence's two, after "Dobrze!",
# which ends no sentence.
#   check-man-page.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
page=$1/resources/rachulec.6
# As man-db runs it: the input's encoding recognised, plain UTF-8 out.
render() { groff -k -mandoc -Tutf8 -P-cbou -rLL="$1n" "$page" 2>/dev/null; }

for width in 30 40 50 60 70 80 100; do
  broken=$(render "$width" | grep -E '[[:alpha:]](‐|-)$' || true)
  [ -z "$broken" ] || fail "hyphenated at $width columns:"$'\n'"$broken"
done
# One line per paragraph: a paragraph's last line is not adjusted, so every
# space the page shows there is its own.
wide=$(render 1000)
grep -q 'Dobrze! albo' <<<"$wide" || fail "not one space after Dobrze!: $(grep -o 'Dobrze!.\{0,8\}' <<<"$wide")"
echo "man page: passed"
