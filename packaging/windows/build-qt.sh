#!/usr/bin/env bash
# Builds a minimal static Qt for 64-bit Windows (MinGW-w64) once and caches it.
#
# The source is Debian's own qt6-base package of the same version as the host's Qt, which
# the cross build needs for its tools (moc, uic, rcc), fetched by qt-source.sh, with the fixes
# in qt-patches, if there are any (applied with patch, which dpkg-dev brings, as dpkg-source is);
# today there are none.
#
# Prints the cached Qt's prefix on its last line of standard output.
# Environment: JOBS (parallel compile jobs, default 8), TRAFFIC_CACHE (cache folder).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$here/mingw-w64-x86_64.cmake"
cache="${TRAFFIC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/traffic-counts}"
jobs="${JOBS:-8}"

qt_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
upstream="${qt_version%%+*}"
# The configuration's own name: a Qt configured or patched differently is cached under another
# name, so an older build is never taken for this one. The patches in qt-patches are applied to
# Debian's source in the order of their names.
shopt -s nullglob
patches=("$here"/qt-patches/*.patch)
shopt -u nullglob
if [ ${#patches[@]} -eq 0 ]; then
    config="static-print-unpatched"
else
    config="static-print-patched-$(cat "${patches[@]}" | sha256sum | cut -c1-8)"
fi
prefix="$cache/qt-$upstream-mingw-w64-$config"
stamp="$prefix/.complete-$qt_version"

log() { echo "build-qt: $*" >&2; }

if [ -f "$stamp" ]; then
    log "reusing the static Qt $qt_version in $prefix"
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
# Two builds at once would share the work folders; the second waits for the first.
exec 9>"$cache/build-qt.lock"
if ! flock -n 9; then
    log "waiting for another build of the static Qt to finish (lock $cache/build-qt.lock)"
    flock 9
fi
if [ -f "$stamp" ]; then
    echo "$prefix"
    exit 0
fi

started=$SECONDS
work="$cache/qt-work"
rm -rf "$work" "$prefix"
mkdir -p "$work"
# The source, fetched once into the cache by qt-source.sh, which also puts it beside the zip.
source_files="$("$here/qt-source.sh" | tail -n 1)"
dpkg-source -x "$(ls "$source_files"/qt6-base_*.dsc)" "$work/qt6-base" >&2
source_dir="$work/qt6-base"
for patch in "${patches[@]}"; do
    log "applying $(basename "$patch")"
    patch -d "$source_dir" -p1 --forward --no-backup-if-mismatch <"$patch" >&2
done

log "configuring"
mkdir -p "$work/build"
(cd "$work/build" && "$source_dir/configure" \
    -prefix "$prefix" -static -static-runtime -release \
    -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
    -qt-host-path /usr \
    -no-opengl -no-dbus -no-icu -no-pkg-config -nomake examples -nomake tests \
    -no-feature-network -no-feature-sql -no-feature-concurrent -no-feature-xml \
    -no-feature-tabletevent -no-feature-testlib \
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-doubleconversion \
    -- -G Ninja "-DCMAKE_TOOLCHAIN_FILE=$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2)

log "building with $jobs jobs"
ninja -C "$work/build" -j "$jobs" >&2
ninja -C "$work/build" install >&2

# The sources and objects are not needed once Qt is installed.
rm -rf "$work"
touch "$stamp"
log "built the static Qt in $((SECONDS - started)) s"
echo "$prefix"
