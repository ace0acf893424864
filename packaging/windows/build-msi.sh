#!/usr/bin/env bash
# Builds the installer with wixl, then fills in what wixl leaves out of the File table: each
# program's version and language (from its version information), without which Windows
# Installer takes a program for an unversioned file. The programs' rows leave MsiFileHash, which
# is for unversioned files only.
# Usage: build-msi.sh WXS OUTPUT.msi VERSION NEXT_VERSION FILE_VERSION PROGRAM_FILE_ID...
# Runs in the folder where wixl finds the files (the zip's); WIXL and MSIBUILD name the tools.
set -euo pipefail

wxs="$1"
output="$2"
version="$3"
next_version="$4"
file_version="$5"
shift 5
fail() { echo "build-msi: $*" >&2; exit 1; }

# Built beside its place, so that a failure leaves no half-made installer for the next build.
partial="$output.partial"
rm -f "$partial"
"${WIXL:-wixl}" --arch x64 -D Version="$version" -D NextVersion="$next_version" -o "$partial" "$wxs"
queries=()
for id in "$@"; do
    queries+=(-q "UPDATE \`File\` SET \`Version\` = '$file_version', \`Language\` = '1033' WHERE \`File\` = '$id'"
              -q "DELETE FROM \`MsiFileHash\` WHERE \`File_\` = '$id'")
done
"${MSIBUILD:-msibuild}" "$partial" "${queries[@]}"
for id in "$@"; do
    msiinfo export "$partial" File | awk -F '\t' -v id="$id" -v v="$file_version" \
        '$1 == id && $5 == v { found = 1 } END { exit !found }' ||
        fail "the File table has no program $id of version $file_version"
done
mv "$partial" "$output"
