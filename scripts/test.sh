#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: the plain build and the checks of its desktop
# files, the Debian package built, installed, used and purged, the web page in headless Chromium
# and Firefox, then the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
# then the picture and session fuzzers for a minute each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests --web --package
jobs=$(nproc)
scripts/check-format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure --timeout 300 -j "$jobs")
scripts/check-package.sh build
# The Debian package as scripts/package.sh makes it (lintian included), installed, used and purged.
GRELVIAN_JOBS=$jobs scripts/package.sh
scripts/check-installed.sh build

# The web page as scripts/web.sh builds it, tested against the plain build's references in
# Chromium and in Firefox.
GRELVIAN_JOBS=$jobs scripts/web.sh --build-only
scripts/node-modules.sh tests/web
(cd tests/web &&
  for browser in chromium firefox; do
    echo "The web page in $browser"
    GRELVIAN_BROWSER=$browser GRELVIAN_BUILD=../../build GRELVIAN_SITE=../../build-web/site npm test
  done)

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DGRELVIAN_SANITIZE=ON -DGRELVIAN_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure --timeout 300 -j "$jobs")

if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh "${GRELVIAN_FUZZ_SECONDS:-60}"
fi
