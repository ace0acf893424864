#!/usr/bin/env bash
# Builds SQLite for 64-bit Windows (MinGW-w64) once, as a static library, and caches it.
#
# The source is Debian's own sqlite3 package of the same version as the host's libsqlite3-dev
# (so the Windows programs have the same SQLite, with Debian's fixes, as the Linux ones), fetched
# and checked by apt through debian-source.sh and unpacked with dpkg-source, which applies
# Debian's patches. Its build tools, run on the host (tclsh among them), join the sources into
# SQLite's one-file form, sqlite3.c, which the cross compiler then compiles.
#
# Prints the prefix (include/sqlite3.h, lib/libsqlite3.a, and copyright, Debian's copyright file of
# the source) on its last line of standard output.
# Environment: JOBS (parallel jobs, default 8), TRAFFIC_CACHE (cache folder).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${TRAFFIC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/traffic-counts}"
jobs="${JOBS:-8}"
cc=x86_64-w64-mingw32-gcc-posix
ar=x86_64-w64-mingw32-gcc-ar-posix

version="$(dpkg-query -W -f='${source:Version}' libsqlite3-dev)"
upstream="${version%%-*}"
# No loading of extensions from DLLs: the programs need none, and a database should not make
# them run code of others.
cflags=(-O2 -DSQLITE_OMIT_LOAD_EXTENSION)
# A build with other options, or laid out otherwise, is cached under another name.
layout=2  # include/, lib/ and Debian's copyright file of the source
config="$(printf '%s\n' "$cc" "${cflags[@]}" "$layout" | sha256sum | cut -c1-8)"
prefix="$cache/sqlite-$upstream-mingw-w64-$config"
stamp="$prefix/.complete-$version"

log() { echo "build-sqlite: $*" >&2; }

if [ -f "$stamp" ]; then
    log "reusing SQLite $version in $prefix"
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
# Two builds at once would share the work folder; the second waits for the first.
exec 9>"$cache/build-sqlite.lock"
if ! flock -n 9; then
    log "waiting for another build of SQLite to finish (lock $cache/build-sqlite.lock)"
    flock 9
fi
if [ -f "$stamp" ]; then
    echo "$prefix"
    exit 0
fi

started=$SECONDS
work="$cache/sqlite-work"
rm -rf "$work" "$prefix"
mkdir -p "$work/tools"
source_files="$("$here/debian-source.sh" sqlite3 "$version" | tail -n 1)"
dpkg-source -x "$(ls "$source_files"/sqlite3_*.dsc)" "$work/sqlite3" >&2

log "making sqlite3.c"
(cd "$work/tools" && "$work/sqlite3/configure" --disable-tcl >&2 && make -j "$jobs" sqlite3.c >&2)

log "compiling for Windows"
mkdir -p "$prefix/include" "$prefix/lib"
"$cc" "${cflags[@]}" -c "$work/tools/sqlite3.c" -o "$work/sqlite3.o"
"$ar" rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$work/tools/sqlite3.h" "$work/sqlite3/src/sqlite3ext.h" "$prefix/include/"
# Its notices, for the Windows programs' THIRD-PARTY.txt (check-notices.sh).
cp "$work/sqlite3/debian/copyright" "$prefix/copyright"

rm -rf "$work"
touch "$stamp"
log "built SQLite $version in $((SECONDS - started)) s"
echo "$prefix"
