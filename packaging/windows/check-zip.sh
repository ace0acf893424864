#!/usr/bin/env bash
# Checks the zip as a person receives it: the program and its command-line tool, its README, its licence, Qt's licence and
# the notices of what Qt bundles, and nothing else; every text file with Windows line ends (CR LF) throughout; the titles of the
# README and of Qt's licence underlined to their length; Qt's licence with the LGPL's and the
# GPL's texts, and the README saying where Qt's source comes from and how to relink.
# Usage: check-zip.sh path/to/traffic-counts-<version>-windows-x86_64.zip
set -euo pipefail

zip="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "zip check: FAILED: $*" >&2; exit 1; }

listed="$(cmake -E tar tf "$zip" | LC_ALL=C sort | tr '\n' ' ')"
expected="COPYRIGHT-Qt.txt LICENSE-Qt.txt LICENSE.txt README.txt traffic-counts-cli.exe traffic-counts.exe "
[ "$listed" = "$expected" ] || fail "the zip holds \"$listed\", not \"$expected\""
(cd "$work" && cmake -E tar xf "$zip")

for text in "$work"/*.txt; do
    name="$(basename "$text")"
    line_feeds="$(tr -cd '\n' <"$text" | wc -c)"
    returns="$(tr -cd '\r' <"$text" | wc -c)"
    crlf_lines="$(grep -c $'\r$' "$text" || true)"
    # Every line feed has its carriage return, no carriage return stands alone, and the last
    # line ends too.
    [ "$line_feeds" -gt 0 ] && [ "$crlf_lines" -eq "$line_feeds" ] && [ "$returns" -eq "$line_feeds" ] ||
        fail "$name: $line_feeds line feeds, $returns carriage returns, $crlf_lines CR LF line ends"
    [ "$(tail -c 1 "$text" | od -An -c | tr -d ' ')" = '\n' ] || fail "$name: its last line has no end"
done
echo "zip check: the zip holds $expected; every text file ends its lines with CR LF"

for text in README.txt LICENSE-Qt.txt; do
    title="$(sed -n 1p "$work/$text" | tr -d '\r')"
    underline="$(sed -n 2p "$work/$text" | tr -d '\r')"
    [ "$underline" = "$(printf '%*s' ${#title} '' | tr ' ' '=')" ] ||
        fail "$text: the underline \"$underline\" does not fit the title \"$title\""
done
for part in "GNU LESSER GENERAL PUBLIC LICENSE" "GNU GENERAL PUBLIC LICENSE"; do
    grep -q "^ *$part"$'\r$' "$work/LICENSE-Qt.txt" || fail "LICENSE-Qt.txt lacks the $part"
done
# The notices of the code that Qt bundles, each with its licence.
for part in "License: Zlib" "License: FTL" "License: libjpeg"; do
    grep -q "^$part" "$work/COPYRIGHT-Qt.txt" || fail "COPYRIGHT-Qt.txt lacks \"$part\""
done
for part in "LGPL-3.0" "qt6-base source package" "qt-patches" "build-qt.sh" "COPYRIGHT-Qt.txt"; do
    grep -q "$part" "$work/README.txt" || fail "README.txt does not name $part"
done
echo "zip check: the titles are underlined to their length; Qt's licence texts are there"
echo "1 passed, 0 failed"
