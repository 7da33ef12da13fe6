#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang++, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build/fuzz and runs each for SECONDS
# (default 30) from a copy of its committed corpus in fuzz/corpus/, so the
# repository is left as it was.
# Exits non-zero when a target crashes, leaks, hangs or runs out of memory;
# the input that did it is kept in build/fuzz/run/<target>/.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib.sh

seconds=${1:-30}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]   (a whole number of seconds per target, default 30)" >&2
  exit 2
fi

bash scripts/setup.sh

build=build/fuzz
targets=(strtoint formreader bitmapheader bitmapdecoder)

echo "== Building ${targets[*]/%/_fuzz} (the fuzz preset, $build)"
build_preset fuzz "${targets[@]/%/_fuzz}"

export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
failed=()
for target in "${targets[@]}"; do
  run="$build/run/$target"
  rm -rf "$run"
  mkdir -p "$run/corpus" "$run/artifacts"
  cp -r "fuzz/corpus/$target/." "$run/corpus/"
  seeds=$(find "$run/corpus" -type f | wc -l)
  echo "== Fuzzing $target for ${seconds} s from $seeds seeds (log: $run/fuzz.log)"
  status=0
  "$build/fuzz/${target}_fuzz" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -dict="fuzz/$target.dict" -print_final_stats=1 \
    -artifact_prefix="$run/artifacts/" \
    "$run/corpus" >"$run/fuzz.log" 2>&1 || status=$?
  summary=$(grep -E '^#[0-9]+[[:space:]]+(DONE|INITED)' "$run/fuzz.log" | tail -n 1 || true)
  inputs=$(find "$run/corpus" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    echo "   ok: ${summary:-no summary line}; corpus now $inputs inputs"
  else
    failed+=("$target")
    echo "   FAILED (exit status $status). End of the log:"
    tail -n 60 "$run/fuzz.log" | sed 's/^/   | /'
    for artifact in "$run"/artifacts/*; do
      [ -e "$artifact" ] || continue
      echo "   reproduce: $build/fuzz/${target}_fuzz $artifact"
    done
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "== Fuzzing found problems in: ${failed[*]}"
  exit 1
fi
echo "== Fuzzing: no problems found in ${targets[*]}"
