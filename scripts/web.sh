#!/usr/bin/env bash
# Builds the program as a web page and serves it:
#   scripts/web.sh               set up, build build-web/site/ and serve it on http://localhost:8000
#   scripts/web.sh --port N      serve it on port N instead
#   scripts/web.sh --bind ADDR   serve it on the network address ADDR instead of 127.0.0.1
#                                (0.0.0.0: every address of this machine, for a class on its network)
#   scripts/web.sh --build-only  set up and build build-web/site/, then exit
# The page is the same program compiled for the browser with Debian's Emscripten, with FreeType
# built from Debian's own sources of the version the desktop build links, so that both draw the
# same glyphs. Nothing is downloaded at build time but Debian's packages and those sources.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

usage() { sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; }
bad_argument() {
  echo "web.sh: $1 (try --help)" >&2
  exit 2
}

port=8000
bind=127.0.0.1
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) [ $# -ge 2 ] || bad_argument "--port needs a number"; port=$2; shift ;;
    --port=*) port=${1#--port=} ;;
    --bind) [ $# -ge 2 ] || bad_argument "--bind needs an address"; bind=$2; shift ;;
    --bind=*) bind=${1#--bind=} ;;
    -h|--help) usage; exit 0 ;;
    --version) sed -n 's/^project(Grelvian VERSION \([0-9.]*\).*/web.sh (Grelvian) \1/p' CMakeLists.txt; exit 0 ;;
    *) bad_argument "unknown option '$1'" ;;
  esac
  shift
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  bad_argument "--port takes a port number from 1 to 65535, not '$port'"
fi
# A numeric IPv4 or IPv6 address, so that the choice is explicit and never a name to look up.
if ! [[ "$bind" =~ ^[0-9]{1,3}(\.[0-9]{1,3}){3}$ || "$bind" =~ ^[0-9A-Fa-f:]*:[0-9A-Fa-f:.]*$ ]]; then
  bad_argument "--bind takes a numeric address such as 127.0.0.1 or 0.0.0.0, not '$bind'"
fi

scripts/setup.sh --web
# Debian's Emscripten finds Debian's JavaScript parser through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${GRELVIAN_JOBS:-$(nproc)}
out=$root/build-web

# FreeType from the source package of the installed libfreetype6, fetched through a source list
# of this script's own that names the mirrors the binary package came from: the machine's apt
# configuration is left as it is, and no root is needed.
build_freetype() {
  local version=$1 dir=$2
  local apt_dir=$dir/apt
  rm -rf "$dir"
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  apt-cache madison libfreetype6 | awk -F' *[|] *' -v version="$version" '
    $2 == version && $3 ~ / Packages$/ {
      split($3, field, " "); suite = field[2]; component = suite
      sub(/\/[^\/]*$/, "", suite); sub(/^.*\//, "", component)
      print "deb-src " field[1] " " suite " " component
    }' | sort -u >"$apt_dir/sources.list"
  if [ ! -s "$apt_dir/sources.list" ]; then
    echo "web.sh: no package mirror is known for libfreetype6 $version, so its sources cannot be fetched" >&2
    exit 1
  fi
  local apt_options=(-q -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/parts" -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache")
  # apt hands downloads to its own user, who may not reach a build folder inside a home.
  [ "$(id -u)" -eq 0 ] && apt_options+=(-o APT::Sandbox::User=root)
  echo "Fetching the sources of FreeType $version"
  apt-get "${apt_options[@]}" update >/dev/null
  (cd "$dir" && apt-get "${apt_options[@]}" source "freetype=$version" >/dev/null)
  local source
  source=$(dirname "$(ls "$dir"/freetype-*/CMakeLists.txt)")
  echo "Building FreeType $version for the browser"
  emcmake cmake -S "$source" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$dir/prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$dir/build" -j "$jobs" >/dev/null
  cmake --install "$dir/build" >/dev/null
  rm -rf "$apt_dir" "$dir/build"
}

freetype_version=$(dpkg-query -W -f='${Version}' libfreetype6)
freetype_dir=$out/freetype-$freetype_version
[ -f "$freetype_dir/prefix/lib/libfreetype.a" ] || build_freetype "$freetype_version" "$freetype_dir"

# The background picture is drawn by the desktop build's own tool, so the page shows the very
# picture the desktop program does.
cmake -S . -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DGRELVIAN_TESTS=OFF -DGRELVIAN_BENCH=OFF >/dev/null
cmake --build "$out/native" -j "$jobs" --target background-picture >/dev/null

emcmake cmake -S . -B "$out/page" -DCMAKE_BUILD_TYPE=Release \
  -DGRELVIAN_WEB_FREETYPE="$freetype_dir/prefix" \
  -DGRELVIAN_WEB_PICTURE="$out/native/BKGND.BMP" -DGRELVIAN_WEB_SITE="$out/site" >/dev/null
cmake --build "$out/page" -j "$jobs" --target grelvian-site
echo "The page is in build-web/site/"

[ "$serve" -eq 1 ] || exit 0
if [ "$bind" = 127.0.0.1 ] || [ "$bind" = ::1 ]; then
  echo "Serving the page on http://localhost:$port/ (Ctrl+C stops)"
else
  echo "Serving the page on $bind port $port: every machine that reaches this address can open"
  echo "it and read the files of build-web/site/, and nothing else (Ctrl+C stops)"
fi
exec python3 -m http.server --bind "$bind" --directory "$out/site" "$port"
