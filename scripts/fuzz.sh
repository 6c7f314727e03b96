#!/usr/bin/env bash
# Runs the fuzzers: builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then feeds each for SECONDS (default 60), one after
# the other:
#   dib      the picture code, from the files of the shared BMP test suite beside the repository;
#   session  whole sessions of the program, from the seed scripts in fuzz/corpus/session, with the
#            whole actions of fuzz/session_fuzz.dict for mutations to insert.
# Any finding (a crash, a bad read, undefined behaviour, a leak, a broken session rule) stops the
# run, leaves the input in build-fuzz/findings/ and makes this script fail. A picture finding
# belongs in the hostile-file table of the picture tests once it is understood; a session finding
# in tests/session_replay/findings once it is fixed.
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (TARGET: dib, session; both when none is named)
set -euo pipefail
case "${1:-}" in
  -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: SECONDS must be a whole number, not '$seconds' (try --help)" >&2
  exit 2
fi
shift $(( $# > 0 ? 1 : 0 ))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(dib session)
for target in "${targets[@]}"; do
  case "$target" in
    dib|session) ;;
    *) echo "fuzz.sh: unknown target '$target' (try --help)" >&2; exit 2 ;;
  esac
done

cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build-fuzz"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGRELVIAN_FUZZ=ON -DGRELVIAN_SANITIZE=ON -DGRELVIAN_TESTS=OFF -DGRELVIAN_BENCH=OFF >/dev/null
build_targets=()
for target in "${targets[@]}"; do build_targets+=("fuzz-${target}_fuzz"); done
cmake --build "$build" -j "${GRELVIAN_BUILD_JOBS:-$(nproc)}" --target "${build_targets[@]}"

findings="$build/findings"
mkdir -p "$findings"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

# The seeds are copied, so that what the fuzzer adds to its corpus stays in the build directory.
fresh_corpus() {
  local corpus="$build/corpus/$1"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  shift
  for seeds in "$@"; do
    if [ -d "$seeds" ]; then
      find "$seeds" -maxdepth 1 -type f -exec cp {} "$corpus/" \;
    fi
  done
  if [ -z "$(ls -A "$corpus")" ]; then
    echo "fuzz.sh: no seed files found for $(basename "$corpus"); starting from nothing" >&2
  fi
  echo "$corpus"
}

for target in "${targets[@]}"; do
  case "$target" in
    dib)
      corpus=$(fresh_corpus dib "$root/../shared/bmp/good" "$root/../shared/bmp/questionable" \
        "$root/../shared/bmp/bad")
      "$build/fuzz/fuzz-dib_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=131072 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus"
      ;;
    session)
      corpus=$(fresh_corpus session "$root/fuzz/corpus/session")
      "$build/fuzz/fuzz-session_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -max_len=4096 -dict="$root/fuzz/session_fuzz.dict" -print_final_stats=1 \
        -artifact_prefix="$findings/session-" "$corpus"
      ;;
  esac
done
