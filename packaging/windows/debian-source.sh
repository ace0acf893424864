#!/usr/bin/env bash
# Fetches a Debian source package of one version, once, and keeps it in the cache: its .dsc and
# the archives it names. The Windows build builds the code of others that it links in (Qt,
# SQLite) from these, so that the Windows programs hold the same source, with Debian's fixes, as
# the Linux ones.
#
# apt-get runs with a sources file, package lists and cache of its own, so the machine's apt
# state stays as it is; apt checks the files against the signed lists of the archive.
#
# Usage: debian-source.sh PACKAGE VERSION [FOLDER]   with a FOLDER, also copies the files there.
# Prints the folder in the cache that holds them on its last line of standard output.
# Environment: TRAFFIC_CACHE (cache folder).
set -euo pipefail

package="$1"
version="$2"
cache="${TRAFFIC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/traffic-counts}"
source="$cache/$package-source-$version"
log() { echo "debian-source: $*" >&2; }

fetch() {
    mkdir -p "$cache"
    # Two fetches at once would share the work folder; the second waits for the first.
    exec 8>"$source.lock"
    flock 8
    [ -f "$source/.complete" ] && return 0
    local work="$source.work"
    rm -rf "$work" "$source"
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" \
             "$work/apt/sources.list.d" "$work/files"
    # The machine's own Debian sources, turned into source-package sources.
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$work/apt/sources.list.d/$(basename "$f")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -nE 's/^deb +/deb-src /p' /etc/apt/sources.list >"$work/apt/sources.list"
    else
        : >"$work/apt/sources.list"
    fi
    local apt_own=(-o "Dir::Etc::SourceList=$work/apt/sources.list"
                   -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
                   -o "Dir::State::Lists=$work/apt/lists"
                   -o "Dir::Cache=$work/apt/cache"
                   -o "APT::Sandbox::User=root")
    log "fetching the source of $package $version"
    apt-get "${apt_own[@]}" -q update >&2
    (cd "$work/files" && apt-get "${apt_own[@]}" -q source --download-only "$package=$version" >&2)
    ls "$work/files/${package}_"*.dsc >/dev/null 2>&1 || { log "apt-get fetched no .dsc"; exit 1; }
    mv "$work/files" "$source"
    rm -rf "$work"
    touch "$source/.complete"
}

[ -f "$source/.complete" ] || fetch
if [ $# -gt 2 ]; then
    mkdir -p "$3"
    cp -p "$source/${package}_"* "$3/"
fi
echo "$source"
