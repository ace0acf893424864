#!/usr/bin/env bash
# Fetches the source that the static Qt for Windows is built from, once, and keeps it in the
# cache: Debian's qt6-base source package of the host Qt's version, as its three files (.dsc,
# .orig.tar.xz, .debian.tar.xz), through debian-source.sh. build-qt.sh builds from them; the
# Windows build puts them beside the zip and the installer, as the source that Qt's licence asks
# to go with the program.
#
# Usage: qt-source.sh [FOLDER]   with a FOLDER, also copies the three files there.
# Prints the folder in the cache that holds them on its last line of standard output.
# Environment: TRAFFIC_CACHE (cache folder).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
qt_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
exec "$here/debian-source.sh" qt6-base "$qt_version" "$@"
