#!/usr/bin/env bash
# Makes Qt's own catalogues for the Windows build, which carries them inside the program (the
# static Qt has no folder of catalogues beside it): for each language, qtbase_<language>.qm from
# Debian's qt6-translations source of the installed qt6-translations-l10n (qt-source.sh fetches
# it, and the build puts it beside the zip), compiled with the host's lrelease, as Debian
# compiles the catalogues the program loads on Linux.
#
# Usage: qt-translations.sh LRELEASE FOLDER LANGUAGE...   writes FOLDER/qtbase_<LANGUAGE>.qm
# A language Qt has no catalogue of gets an empty one, with a note: Qt's texts then stay English.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
lrelease="$1"
folder="$2"
shift 2

source_files="$("$here/qt-source.sh" --package qt6-translations | tail -n 1)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# dpkg-source tells of the signature it cannot check (no keyring here; apt checked the files).
if ! dpkg-source -q -x "$(ls "$source_files"/qt6-translations_*.dsc)" "$work/source" \
        >"$work/unpack.log" 2>&1; then
    cat "$work/unpack.log" >&2
    exit 1
fi
mkdir -p "$folder"
for language in "$@"; do
    catalogue="$work/source/translations/qtbase_$language.ts"
    if [ ! -f "$catalogue" ]; then
        echo "qt-translations: Qt has no catalogue of its own in $language; its texts stay English" >&2
        catalogue="$work/empty_$language.ts"
        printf '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="%s"/>\n' \
            "$language" >"$catalogue"
    fi
    "$lrelease" -silent "$catalogue" -qm "$folder/qtbase_$language.qm"
done
