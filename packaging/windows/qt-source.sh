#!/usr/bin/env bash
# Fetches a source that the Windows build is built from, once, and keeps it in the cache:
# Debian's source package of the host's installed version, as its three files (.dsc,
# .orig.tar.xz, .debian.tar.xz). By default qt6-base, of the host Qt's version, which
# build-qt.sh builds the static Qt from; with --package qt6-translations the source of Qt's own
# catalogues of the installed qt6-translations-l10n, from which the Windows build makes the
# catalogues it carries inside the program (qt-translations.sh). The Windows build puts the files
# beside the zip and the installer, as the source that Qt's licence asks to go with the program.
#
# apt-get runs with a sources file, package lists and cache of its own, so the machine's apt
# state stays as it is; apt checks the files against the signed lists of the archive.
#
# Usage: qt-source.sh [--package qt6-base|qt6-translations] [FOLDER]
#        with a FOLDER, also copies the three files there.
# Prints the folder in the cache that holds them on its last line of standard output.
# Environment: TRAFFIC_CACHE (cache folder).
set -euo pipefail

package=qt6-base
if [ "${1:-}" = --package ]; then
    package="$2"
    shift 2
fi
# The installed package whose source version is fetched.
case "$package" in
    qt6-base) installed=qt6-base-dev ;;
    qt6-translations) installed=qt6-translations-l10n ;;
    *) echo "qt-source: no such source here: $package" >&2; exit 2 ;;
esac
cache="${TRAFFIC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/traffic-counts}"
qt_version="$(dpkg-query -W -f='${source:Version}' "$installed")"
source="$cache/$package-source-$qt_version"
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
    log "fetching the source of $package $qt_version"
    apt-get "${apt_own[@]}" -q update >&2
    (cd "$work/files" && apt-get "${apt_own[@]}" -q source --download-only "$package=$qt_version" >&2)
    ls "$work/files"/"$package"_*.dsc >/dev/null 2>&1 || { log "apt-get fetched no .dsc"; exit 1; }
    mv "$work/files" "$source"
    rm -rf "$work"
    touch "$source/.complete"
}

[ -f "$source/.complete" ] || fetch
if [ $# -gt 0 ]; then
    mkdir -p "$1"
    cp -p "$source"/"$package"_* "$1/"
fi
echo "$source"
