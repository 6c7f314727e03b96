#!/usr/bin/env bash
# Installs the Debian packages that are missing for what is asked:
#   scripts/setup.sh            what the build and the program need
#   scripts/setup.sh --tests    that, and every tool the test suite, the benchmarks and the fuzzers use
#   scripts/setup.sh --web      that, and what the web page's build needs
#   scripts/setup.sh --package  that, and what scripts/package.sh needs (options combine)
# The run script calls it plain, the web script with --web, the package script with --package and
# the test script with all three.
set -euo pipefail

# The build and the program.
program_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libxext-dev libfreetype-dev libfontconfig-dev libpng-dev
  fonts-liberation2
  scdoc librsvg2-bin
  libcairo2-dev zlib1g-dev
)
# The tests, benchmarks, fuzzers and checks on top of that.
test_packages=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  clang libclang-rt-14-dev clang-format
  xvfb xauth libx11-dev libxtst-dev x11-utils
  openbox fluxbox
  desktop-file-utils appstream man-db mandoc bash-completion
  chromium firefox-esr nodejs
  python3-dev pybind11-dev python3-pybind11 python3-numpy python3-pandas
  python3-pytest python3-nbconvert python3-ipykernel python3-matplotlib
)
# The Debian package: its build (debian/control's Build-Depends beyond the program's, checked by
# dpkg-buildpackage), its check, and git, which lists the files scripts/package.sh copies.
package_packages=(
  debhelper dh-python dpkg-dev lintian git python3-dev pybind11-dev
)
# The web page: the compiler for the browser, dpkg-source to unpack the FreeType sources the page
# is built with, and a static server for scripts/web.sh.
web_packages=(
  emscripten dpkg-dev python3
)

packages=("${program_packages[@]}")
for argument in "$@"; do
  case "$argument" in
    --tests)
      packages+=("${test_packages[@]}")
      # The browser tests take their driver from npm. Some Node.js builds bring npm along, and
      # Debian's npm package would then clash with them.
      command -v npm >/dev/null 2>&1 || packages+=(npm)
      ;;
    --web) packages+=("${web_packages[@]}") ;;
    --package) packages+=("${package_packages[@]}") ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "setup.sh: unknown option '$argument' (try --help)" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run_as_root=()
elif command -v sudo >/dev/null 2>&1; then
  run_as_root=(sudo)
else
  echo "error: these Debian packages are missing and neither root nor sudo is available to install them:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -q
"${run_as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
