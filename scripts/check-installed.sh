#!/usr/bin/env bash
# Checks the Debian packages that scripts/package.sh made, as a lab administrator would use them:
# installs build-deb/*.deb with apt-get, runs the installed grelvian-series and grelvian-compare
# and imports the Python module where python3-grelvian was built,
# starts the installed program on an X server (Xvfb when there is no screen) through the
# end-to-end tests of a build (it opens, Plot animates, Close ends it; its window class is the one
# the installed menu entry names, and it has its icon), renders man grelvian, then purges the
# packages and checks that nothing they installed is left.
# Usage: scripts/check-installed.sh [BUILD_DIR]   (default build; its tests must have been built)
# Needs root or sudo. A package of ours installed before is left alone: the check is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
app_id=io.github.grelvian.Grelvian

fail() {
  echo "check-installed: $*" >&2
  exit 1
}
step() { echo "check-installed: $*"; }

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  step "skipped: installing a package needs root or sudo without a password"
  exit 0
fi
debs=(build-deb/*.deb)
[ -f "${debs[0]}" ] || fail "no packages in build-deb/: run scripts/package.sh first"
packages=()
for deb in "${debs[@]}"; do packages+=("$(dpkg-deb -f "$deb" Package)"); done
for package in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "installed"; then
    step "skipped: $package is installed already, and this check would remove it"
    exit 0
  fi
done
[ -x "$build/tests/tests-e2e" ] || fail "$build/tests/tests-e2e is not built"

work=$(mktemp -d)
purge() { "${as_root[@]}" apt-get purge -y -q "${packages[@]}" >"$work/purge.log" 2>&1; }
trap 'purge || true; rm -rf "$work"' EXIT

step "installing ${debs[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
  --no-install-recommends "${debs[@]/#/./}" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "apt-get install failed"; }
dpkg-query -L "${packages[@]}" | sort -u >"$work/files"

# ---- The tools, from the PATH ----
first=$(cd "$work" && timeout 120 grelvian-series --seed 1 --discard 30 | head -n 1)
[ "$first" = "0.504701972" ] || fail "the installed grelvian-series printed '$first' first"
(cd "$work" && timeout 120 grelvian-series --seed 1 --discard 30 --png chart.png >/dev/null) ||
  fail "the installed grelvian-series cannot write its chart"
(cd "$work" && timeout 120 grelvian-compare --discard 0,60 --seeds 1-20 --png compare.png --csv compare.csv) \
  >"$work/compare.log" 2>&1 || { cat "$work/compare.log" >&2; fail "the installed grelvian-compare failed"; }
for picture in chart.png compare.png; do
  [ "$(head -c 4 "$work/$picture" | od -An -c | tr -d ' ')" = "211PNG" ] ||
    fail "the installed tools wrote no PNG $picture"
done
[ "$(wc -l <"$work/compare.csv")" -gt 60 ] || fail "the installed grelvian-compare's CSV is short"
step "grelvian-series and grelvian-compare run"

# ---- The Python module, from the distribution's interpreter and its own path ----
if [[ " ${packages[*]} " == *" python3-grelvian "* ]]; then
  said=$(cd "$work" && /usr/bin/python3 -c 'import grelvian; print("%.9g" % grelvian.series(1, 30)[0])') ||
    fail "the installed Python module does not import and run"
  [ "$said" = "$first" ] || fail "the installed Python module's first mean is $said, not $first"
  step "the Python module imports and gives the tools' numbers"
fi

# ---- The program, through its link on the PATH, with the installed menu entry ----
# Outside ctest, so with a deadline of its own: a program that hangs fails the check.
GRELVIAN_PROGRAM=/usr/bin/grelvian \
  GRELVIAN_DESKTOP_ENTRY="/usr/share/applications/$app_id.desktop" \
  timeout 300 "$build/tests/tests-e2e" \
  --gtest_filter='RealProgramTest.PlotsThirtyPercent*:RealProgramTest.TellsTheDesktopItsClassAndIcon' \
  >"$work/program.log" 2>&1 || { cat "$work/program.log" >&2; fail "the installed program failed its run"; }
grep -q "PASSED.* 2 tests" "$work/program.log" || { cat "$work/program.log" >&2; fail "the program's tests did not run"; }
step "the program opens, plots, closes, and tells the desktop its class and icon"

# ---- The manual, where man finds it ----
MANWIDTH=80 man --warnings grelvian >"$work/man.txt" 2>"$work/man.log" || fail "man grelvian fails"
[ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; fail "man grelvian warns"; }
grep -q "^NAME" "$work/man.txt" || fail "man grelvian renders no NAME section"
step "man grelvian renders"

# ---- Nothing left after a purge ----
purge || { cat "$work/purge.log" >&2; fail "apt-get purge failed"; }
for package in "${packages[@]}"; do
  ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "config-files\|installed" ||
    fail "dpkg still knows $package after the purge"
done
left=()
while IFS= read -r path; do
  # Directories other packages share (/usr/share/man/man1) stay; files, links and our own
  # directories go.
  if [ -L "$path" ] || [ -f "$path" ]; then
    left+=("$path")
  elif [ -d "$path" ] && [[ "$path" == *grelvian* ]]; then
    left+=("$path/")
  fi
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left after the purge: ${left[*]}"
step "purged, and nothing of it is left ($(wc -l <"$work/files") paths checked)"
