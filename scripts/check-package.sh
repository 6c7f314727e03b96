#!/usr/bin/env bash
# Checks the desktop package that a build makes: installs it as a distribution would (DESTDIR
# staging, here under a prefix with a space, which the menu entry must quote) and fails on the
# first problem it finds:
#   - the installed files are exactly packaging/expected-install.txt, and install_manifest.txt
#     lists them all, so that the README's uninstall removes everything;
#   - the menu entry passes desktop-file-validate without a word and starts the installed command
#     by its absolute path; the metainfo passes appstreamcli validate, names every installed
#     command and gives the project's version as its newest release;
#   - every icon is the size its folder says, and the screenshot is the window's 622 x 321;
#   - every command has a man page, which man renders and mandoc's lint passes without a warning;
#   - every command-line tool's completion loads through bash-completion and offers its options;
#   - the installed, stripped commands run and give the project's version, as does the Python
#     module where the build has one.
# Usage: scripts/check-package.sh [BUILD_DIR]   (default build; it must have been built)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "${1:-build}" && pwd)
app_id=io.github.grelvian.Grelvian

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="/opt/grelvian test"
stage="$work/stage"
installed="$stage$prefix"

fail() {
    echo "check-package: $*" >&2
    exit 1
}
step() { echo "check-package: $*"; }

step "installing into DESTDIR=$stage, prefix $prefix"
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "the install failed"; }

# ---- Exactly the expected files, all of them in the manifest ----
(cd "$installed" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$work/found"
# The Python module, when the build made one, lies in the interpreter's site directory under the
# prefix (here one that no interpreter searches, so wherever its own layout puts it).
python_site=""
if [ -e "$build/python/grelvian.pyi" ]; then
    python_site=$(cd "$installed" && find lib -name grelvian.pyi -printf '%h\n' | head -n 1)
    [ -n "$python_site" ] || fail "the Python module was not installed"
    (cd "$build/python" && ls grelvian.*.so grelvian.pyi) | sed "s|^|$python_site/|" >"$work/python"
fi
LC_ALL=C sort "$root/packaging/expected-install.txt" ${python_site:+"$work/python"} >"$work/expected"
diff -u "$work/expected" "$work/found" >"$work/files.diff" ||
    { cat "$work/files.diff" >&2; fail "the install does not hold exactly packaging/expected-install.txt (- expected, + found)"; }
sed "s|^$prefix/||" "$build/install_manifest.txt" | LC_ALL=C sort >"$work/manifest"
diff -u "$work/found" "$work/manifest" >"$work/manifest.diff" ||
    { cat "$work/manifest.diff" >&2; fail "install_manifest.txt does not list exactly the installed files"; }
[ "$(readlink -f "$installed/bin/grelvian")" = "$(readlink -f "$installed/lib/grelvian/grelvian")" ] ||
    fail "bin/grelvian does not lead to lib/grelvian/grelvian"
step "$(wc -l <"$work/found") files installed, as expected"

# ---- The menu entry ----
entry="$installed/share/applications/$app_id.desktop"
desktop-file-validate "$entry" >"$work/desktop.log" 2>&1 || true
[ ! -s "$work/desktop.log" ] || { cat "$work/desktop.log" >&2; fail "desktop-file-validate has something to say"; }
grep -qxF "Exec=\"$prefix/bin/grelvian\"" "$entry" ||
    fail "the menu entry's Exec is not the quoted installed command: $(grep '^Exec=' "$entry")"
grep -qxF "Icon=$app_id" "$entry" || fail "the menu entry does not name the icon $app_id"
grep -qxF "StartupWMClass=Grelvian" "$entry" || fail "the menu entry does not name the window class Grelvian"

# ---- The metainfo ----
metainfo="$installed/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate refuses the metainfo"; }
version=$(sed -n 's/^project(Grelvian VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', the project's version '$version'"
commands=$(ls "$installed/bin")
for command in $commands; do
    grep -qF "<binary>$command</binary>" "$metainfo" || fail "the metainfo does not provide $command"
done
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"

# ---- Pictures ----
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 16 32 48 64 128 256; do
    icon="$installed/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
done
[ "$(png_size "$build/screenshot/plot-30.png")" = "622x321" ] || fail "the screenshot is not 622x321"

# ---- Man pages ----
for command in $commands; do
    page="$installed/share/man/man1/$command.1"
    [ -f "$page" ] || fail "$command has no man page"
    MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/man.log" || fail "man cannot render $page"
    [ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; fail "man warns about $page"; }
    grep -q "^NAME" "$work/page.txt" || fail "$page renders without a NAME section"
    mandoc -Tlint -W warning "$page" >"$work/lint.log" 2>&1 || true
    [ ! -s "$work/lint.log" ] || { cat "$work/lint.log" >&2; fail "mandoc finds faults in $page"; }
done

# ---- Completion, loaded on demand as bash-completion does, from the installed share/ ----
for command in $commands; do
    [ "$command" = grelvian ] && continue
    [ -f "$installed/share/bash-completion/completions/$command" ] || fail "$command has no completion"
    offered=$(cd "$work" && XDG_DATA_DIRS="$installed/share" bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        __load_completion "$1" || exit 1
        function=$(complete -p "$1" | sed -n "s/.*-F \([^ ]*\).*/\1/p")
        [ -n "$function" ] || exit 1
        COMP_WORDS=("$1" --); COMP_CWORD=1; COMPREPLY=()
        "$function" "$1" -- "$1"
        printf "%s\n" "${COMPREPLY[@]}"' bash "$command") || fail "the completion of $command does not load"
    for option in --help --version; do
        grep -qxF -- "$option" <<<"$offered" || fail "the completion of $command does not offer $option"
    done
done

# ---- The installed, stripped commands run (the program through its link) ----
for command in $commands; do
    said=$("$installed/bin/$command" --version) || fail "the installed $command --version failed"
    [ "$said" = "$command $version" ] || fail "the installed $command --version says '$said'"
done
first=$("$installed/bin/grelvian-series" --seed 1 --discard 30 | head -n 1)
[ "$first" = "0.504701972" ] || fail "the installed grelvian-series printed '$first' first"
if [ -n "$python_site" ]; then
    python=$(sed -n 's/^Python3_EXECUTABLE:[A-Z]*=//p' "$build/CMakeCache.txt")
    said=$(cd "$work" && PYTHONPATH="$installed/$python_site" "$python" -c \
        'import grelvian; print(grelvian.__version__, format(grelvian.series(1, 30)[0], ".9g"))') ||
        fail "the installed Python module does not import"
    [ "$said" = "$version 0.504701972" ] || fail "the installed Python module says '$said'"
fi

step "menu entry, metainfo, icons, man pages and completion all pass"
