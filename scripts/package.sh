#!/usr/bin/env bash
# Builds the Debian packages with dpkg-buildpackage (debian/, dh with the CMake build), checks them
# with lintian and puts the .deb files in build-deb/:
#   scripts/package.sh            build-deb/grelvian_VERSION_ARCH.deb, and lintian's word on it
# It installs what the package's build needs (scripts/setup.sh --package) and fails when the
# build fails, when debian/changelog gives another version than the project's, or when lintian
# reports an error or a warning (its informational tags are shown; each one the package keeps is
# explained in debian/*.lintian-overrides).
#
# The build runs on a copy of the tree's files under build-deb/source/, because dpkg-buildpackage
# writes its results beside the source folder and dh its work inside it: the tree stays clean.
# Debug symbols are left out (noddebs) and the build runs one job per core (GRELVIAN_JOBS=N for
# another number); the package's build
# holds no tests, since scripts/test.sh runs the suite itself.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/setup.sh --package

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

version=$(sed -n 's/^project(Grelvian VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packaged=$(dpkg-parsechangelog -S Version)
[ "$packaged" = "$version" ] ||
  fail "debian/changelog is at version $packaged, the project at $version: add a changelog entry"

out="$root/build-deb"
source="$out/source/grelvian-$version"
rm -rf "$out"
mkdir -p "$source"
# The tree's own files (tracked, or new and not ignored): no build folder comes along.
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -xf - -C "$source"

echo "package.sh: building the packages in build-deb/source/"
(cd "$source" &&
  DEB_BUILD_OPTIONS="noddebs parallel=${GRELVIAN_JOBS:-$(nproc)}" dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1) ||
  { tail -n 40 "$out/build.log" >&2; fail "dpkg-buildpackage failed (the whole log: build-deb/build.log)"; }
mv "$out"/source/*.deb "$out"/source/*.changes "$out"/source/*.buildinfo "$out/"
rm -rf "$out/source"

echo "package.sh: lintian"
lintian --info --display-info --fail-on error,warning "$out"/*.changes ||
  fail "lintian reports an error or a warning"
echo "package.sh: the packages are in build-deb/:"
ls "$out"/*.deb
