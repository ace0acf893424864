#!/usr/bin/env bash
# Fetches the source that the static Qt for Windows is built from, once, and keeps it in the
# cache: Debian's qt6-base source package of the host Qt's version, as its three files (.dsc,
# .orig.tar.xz, .debian.tar.xz). build-qt.sh builds from them; the Windows build puts them
# beside the zip and the installer, as the source that Qt's licence asks to go with the program.
#
# apt-get runs with a sources file, package lists and cache of its own, so the machine's apt
# state stays as it is; apt checks the files against the signed lists of the archive.
#
# Usage: qt-source.sh [FOLDER]   with a FOLDER, also copies the three files there.
# Prints the folder in the cache that holds them on its last line of standard output.
# Environment: TRAFFIC_CACHE (cache folder).
set -euo pipefail

cache="${TRAFFIC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/traffic-counts}"
qt_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
source="$cache/qt6-base-source-$qt_version"
log() { echo "qt-source: $*" >&2; }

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
    log "fetching the source of qt6-base $qt_version"
    apt-get "${apt_own[@]}" -q update >&2
    (cd "$work/files" && apt-get "${apt_own[@]}" -q source --download-only "qt6-base=$qt_version" >&2)
    ls "$work/files"/qt6-base_*.dsc >/dev/null 2>&1 || { log "apt-get fetched no .dsc"; exit 1; }
    mv "$work/files" "$source"
    rm -rf "$work"
    touch "$source/.complete"
}

[ -f "$source/.complete" ] || fetch
if [ $# -gt 0 ]; then
    mkdir -p "$1"
    cp -p "$source"/qt6-base_* "$1/"
fi
echo "$source"
