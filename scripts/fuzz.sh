#!/usr/bin/env bash
# Fuzzes the picture code: builds the libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then feeds it for SECONDS (default 60), starting from
# the files of the shared BMP test suite beside the repository. Any finding (a crash, a bad read,
# undefined behaviour, a leak of a block, palette or context) stops the run, leaves the input in
# build-fuzz/findings/ and makes this script fail; such an input belongs in the hostile-file table
# of the picture tests once it is understood.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build-fuzz"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGRELVIAN_FUZZ=ON -DGRELVIAN_SANITIZE=ON -DGRELVIAN_TESTS=OFF -DGRELVIAN_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz-dib_fuzz -j "$(nproc)"

# The seeds are copied, so that what the fuzzer adds to its corpus stays in the build directory.
corpus="$build/corpus/dib"
findings="$build/findings"
rm -rf "$corpus"
mkdir -p "$corpus" "$findings"
for seeds in "$root/../shared/bmp/good" "$root/../shared/bmp/questionable" "$root/../shared/bmp/bad"; do
  if [ -d "$seeds" ]; then
    find "$seeds" -maxdepth 1 -type f -exec cp {} "$corpus/" \;
  fi
done
if [ -z "$(ls -A "$corpus")" ]; then
  echo "fuzz.sh: no seed files found; starting from nothing" >&2
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
"$build/fuzz/fuzz-dib_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=131072 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus"
