#!/usr/bin/env bash
# Fetches a source that the Windows build is built from, once, and keeps it in the cache:
# Debian's source package of the host's installed version, as its three files (.dsc,
# .orig.tar.xz, .debian.tar.xz), through debian-source.sh. By default qt6-base, of the host Qt's
# version, which build-qt.sh builds the static Qt from; with --package qt6-translations the source
# of Qt's own catalogues of the installed qt6-translations-l10n, from which the Windows build
# makes the catalogues it carries inside the program (qt-translations.sh). The Windows build puts
# the files beside the zip and the installer, as the source that Qt's licence asks to go with the
# program.
#
# Usage: qt-source.sh [--package qt6-base|qt6-translations] [FOLDER]
#        with a FOLDER, also copies the three files there.
# Prints the folder in the cache that holds them on its last line of standard output.
# Environment: TRAFFIC_CACHE (cache folder).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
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
qt_version="$(dpkg-query -W -f='${source:Version}' "$installed")"
exec "$here/debian-source.sh" "$package" "$qt_version" "$@"
