#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang in build-fuzz/ and runs each for a bounded time.
#   tools/fuzz.sh [seconds per fuzzer] [reader ...]
# Readers: question_file profile_file continuation_file (default: all three). The seconds
# default to 60, or FUZZ_SECONDS. The growing corpus stays in fuzz/corpus/<reader>/ (not
# committed); crashing inputs go straight to fuzz/regressions/<reader>/, where storage_tests
# replays them, so a finding fails the ordinary tests until it is fixed and then guards it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-60}}
shift || true
readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  readers=(question_file profile_file continuation_file)
fi

cmake -S . -B build-fuzz -DRIREDUDOD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
targets=()
for reader in "${readers[@]}"; do
  targets+=("${reader}_fuzzer")
done
cmake --build build-fuzz -j"${FUZZ_JOBS:-3}" --target "${targets[@]}"

failed=()
for reader in "${readers[@]}"; do
  corpus=fuzz/corpus/$reader
  mkdir -p "$corpus" "fuzz/regressions/$reader"
  echo "== $reader: ${seconds}s"
  # The committed regressions seed the run; new inputs go to the corpus only.
  if ! "build-fuzz/fuzz/${reader}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="fuzz/regressions/$reader/" "$corpus" "fuzz/regressions/$reader"; then
    failed+=("$reader")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Crashes found by: ${failed[*]} (inputs in fuzz/regressions/<reader>/)" >&2
  exit 1
fi
echo "No crashes."
