#!/usr/bin/env bash
# Builds the installer with wixl, then adds with msitools' msibuild what wixl cannot write:
#   - each program's version and language in the File table (from its version information),
#     without which Windows Installer takes a program for an unversioned file; the programs
#     leave MsiFileHash, which is for unversioned files only;
#   - the dialogs of installer-ui.txt, which a double-click shows (wixl knows no UI elements),
#     with the licence (LICENSE.txt) as rich text, the dialog font and the error dialog named,
#     and the dialogs in the interface's sequences.
# Usage: build-msi.sh WXS OUTPUT.msi VERSION NEXT_VERSION FILE_VERSION UI_TABLES PROGRAM_FILE_ID...
# Runs in the folder where wixl finds the files (the zip's); WIXL and MSIBUILD name the tools.
set -euo pipefail

wxs="$1"
output="$2"
version="$3"
next_version="$4"
file_version="$5"
ui_tables="$6"
shift 6
fail() { echo "build-msi: $*" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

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

# The licence as rich text: each paragraph's lines joined, the paragraphs apart; \, { and }
# escaped.
licence="$(tr -d '\r' <LICENSE.txt | sed -e 's/[\\{}]/\\&/g' |
    awk 'BEGIN { printf "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}}\\f0\\fs16 " }
         /^$/ { if (text != "") printf "%s\\par\\par ", text; text = ""; next }
         { text = text == "" ? $0 : text " " $0 }
         END { if (text != "") printf "%s\\par ", text; printf "}" }')"
# Each block of installer-ui.txt, its columns apart by tabs, as a table file of its own.
LICENCE="$licence" awk -v dir="$work" '
    /^#/ { next }
    /^$/ { if (lines) close(file); lines = 0; next }
    { gsub(/ *\| */, "\t")
      at = index($0, "@LICENCE_RTF@")
      if (at) $0 = substr($0, 1, at - 1) ENVIRON["LICENCE"] substr($0, at + length("@LICENCE_RTF@"))
      if (lines == 0) file = dir "/" ++tables ".idt"
      print > file; lines++ }' "$ui_tables"
imports=()
for table in "$work"/*.idt; do imports+=(-i "$table"); done
[ ${#imports[@]} -gt 0 ] || fail "$ui_tables holds no table"
"${MSIBUILD:-msibuild}" "$partial" "${imports[@]}" \
    -q "INSERT INTO \`Property\` (\`Property\`, \`Value\`) VALUES ('DefaultUIFont', 'TrafficFont')" \
    -q "INSERT INTO \`Property\` (\`Property\`, \`Value\`) VALUES ('ErrorDialog', 'ErrorDlg')"
# The welcome on a new install, the page to remove on an installed version (a double-click on
# its installer), the progress while the installer works, and the last pages: -1 at the end,
# -2 when the user cancelled, -3 after an error. An administrative install shows the last three
# and the progress.
sequence() {
    "${MSIBUILD:-msibuild}" "$partial" -q "INSERT INTO \`$1\` (\`Action\`, \`Condition\`, \`Sequence\`) VALUES ('$2', '$3', $4)"
}
sequence InstallUISequence WelcomeDlg 'NOT Installed' 1297
sequence InstallUISequence MaintenanceDlg 'Installed AND NOT REMOVE' 790
for table in InstallUISequence AdminUISequence; do
    sequence $table ProgressDlg '' 1299
    sequence $table ExitDlg '' -1
    sequence $table UserExitDlg '' -2
    sequence $table FatalErrorDlg '' -3
done
for id in "$@"; do
    msiinfo export "$partial" File | awk -F '\t' -v id="$id" -v v="$file_version" \
        '$1 == id && $5 == v { found = 1 } END { exit !found }' ||
        fail "the File table has no program $id of version $file_version"
done
mv "$partial" "$output"
