#!/usr/bin/env bash
# Checks the zip as a person receives it: the programs, the README, the licences, Qt's notices,
# the notices of the other code inside the programs and the program's source archive, and
# nothing else; every text file with Windows line ends
# (CR LF) throughout; the titles of the README, of Qt's licence and of the notices underlined to
# their length; the README's sections for a Windows user; Qt's licence with the LGPL's and the
# GPL's texts; the notices of MinGW-w64's runtime and winpthreads and of GCC's runtime with its
# exception; no
# placeholder address anywhere; the Qt source packages that the README names (Qt's and its
# catalogues') beside the zip, whole;
# and the source archive holding the program's whole source.
# Usage: check-zip.sh path/to/traffic-counts-<version>-windows-x86_64.zip SOURCE_DIR PROGRAM.exe...
set -euo pipefail

zip="$(realpath "$1")"
source_dir="$(realpath "$2")"
shift 2
programs=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "zip check: FAILED: $*" >&2; exit 1; }

version="$(basename "$zip" | sed -E 's/^traffic-counts-(.*)-windows-x86_64\.zip$/\1/')"
archive="traffic-counts-$version-source.tar.gz"
listed="$(cmake -E tar tf "$zip" | LC_ALL=C sort | tr '\n' ' ')"
expected="$(printf '%s\n' "${programs[@]}" COPYRIGHT-Qt.txt LICENSE-Qt.txt LICENSE.txt README.txt \
    THIRD-PARTY.txt "$archive" | LC_ALL=C sort | tr '\n' ' ')"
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
    # An address or note left for later: a reader would find nothing there. The notes are
    # markers in capitals, as words: the notices of others' code name files such as
    # "tstmain_sys_xxx.c".
    placeholder="$( (grep -n -i -E 'example\.(org|com|net)|\.invalid\b|localhost|@[A-Z_]+@' "$text";
                     grep -n -E '\b(TODO|FIXME|XXX)\b' "$text") | head -n 1 || true)"
    [ -z "$placeholder" ] || fail "$name has a placeholder: $placeholder"
done
echo "zip check: the zip holds $expected; every text file ends its lines with CR LF;" \
     "no text has a placeholder"

readme="$(tr -d '\r' <"$work/README.txt")"
for text in README.txt LICENSE-Qt.txt THIRD-PARTY.txt; do
    title="$(sed -n 1p "$work/$text" | tr -d '\r')"
    underline="$(sed -n 2p "$work/$text" | tr -d '\r')"
    [ "$underline" = "$(printf '%*s' ${#title} '' | tr ' ' '=')" ] ||
        fail "$text: the underline \"$underline\" does not fit the title \"$title\""
done
# What a Windows user looks for, each a section of its own, its heading underlined.
for section in "Extract all files first" "Starting it" "Where CarData.Ini goes" \
               "Installing instead" "Licence"; do
    grep -q -x -A1 -F "$section" <<<"$readme" ||
        fail "README.txt has no section \"$section\""
    [ "$(grep -x -A1 -F "$section" <<<"$readme" | sed -n 2p)" = "$(printf '%*s' ${#section} '' | tr ' ' '-')" ] ||
        fail "README.txt: the heading \"$section\" is not underlined to its length"
done
for part in "traffic-counts.exe" "Extract All" "CarData.Ini" "folder it is started in" \
            "traffic-counts-$version-windows-x86_64.msi" "LGPL-3.0" "qt6-base source" \
            "qt6-translations source" \
            "packaging/windows/qt-patches" "packaging/windows/build-qt.sh" "$archive" \
            "COPYRIGHT-Qt.txt" "THIRD-PARTY.txt"; do
    grep -q -F "$part" <<<"$readme" || fail "README.txt does not name $part"
done
echo "zip check: README.txt has its sections, each heading underlined"

for part in "GNU LESSER GENERAL PUBLIC LICENSE" "GNU GENERAL PUBLIC LICENSE"; do
    grep -q "^ *$part"$'\r$' "$work/LICENSE-Qt.txt" || fail "LICENSE-Qt.txt lacks the $part"
done
# The notices of the code that Qt bundles, each with its licence.
for part in "License: Zlib" "License: FTL" "License: libjpeg" \
            "Upstream-Name: qttranslations-everywhere-src"; do
    grep -q "^$part" "$work/COPYRIGHT-Qt.txt" || fail "COPYRIGHT-Qt.txt lacks \"$part\""
done
# The notices of the code that every MinGW-w64 program holds, each part in its own section
# (its name underlined), with the texts it names.
notices="$(tr -d '\r' <"$work/THIRD-PARTY.txt")"
for package in mingw-w64 gcc-mingw-w64 qt6-base; do
    grep -q -x -A1 -F "$package" <<<"$notices" &&
        [ "$(grep -x -A1 -F "$package" <<<"$notices" | sed -n 2p)" = "$(printf '%*s' ${#package} '' | tr ' ' '-')" ] ||
        fail "THIRD-PARTY.txt has no section \"$package\""
done
for part in "Files: mingw-w64-libraries/winpthreads/*" "GCC RUNTIME LIBRARY EXCEPTION" \
            "COPYRIGHT-Qt.txt" "GNU LESSER GENERAL PUBLIC LICENSE"; do
    grep -q -F "$part" <<<"$notices" || fail "THIRD-PARTY.txt lacks \"$part\""
done
echo "zip check: the titles are underlined to their length; Qt's licence texts are there; the" \
     "notices of MinGW-w64, winpthreads and GCC's runtime are there"

# The Qt sources that README.txt names (Qt's, and that of its catalogues inside the program): each
# one's version, and its three files beside the zip, the two archives exactly as the .dsc lists
# them.
beside="$(dirname "$zip")"
readme_text="$(tr '\n' ' ' <<<"$readme")"
for package in qt6-base qt6-translations; do
    qt_version="$(grep -o -E "$package source +package, version [^ ,]+" <<<"$readme_text" |
                  sed -E 's/.* version //')"
    [ -n "$qt_version" ] || fail "README.txt names no version of the $package source package"
    dsc="$(grep -o -E "${package}_[^ ]+\.dsc" <<<"$readme")"
    [ -f "$beside/$dsc" ] || fail "the $dsc that README.txt names is not beside the zip"
    [ "$(sed -n 's/^Version: //p' "$beside/$dsc")" = "$qt_version" ] ||
        fail "$dsc is not of the version $qt_version that README.txt names"
    for file in $(grep -o -E "${package}_[^ ]+\.tar\.xz" <<<"$readme"); do
        [ -f "$beside/$file" ] || fail "the $file that README.txt names is not beside the zip"
        listed_sum="$(awk -v f="$file" '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0}
                                       on && $3 == f {print $1}' "$beside/$dsc")"
        [ -n "$listed_sum" ] || fail "$dsc does not list $file"
        [ "$(sha256sum "$beside/$file" | cut -d ' ' -f 1)" = "$listed_sum" ] ||
            fail "$file is not the file that $dsc lists"
    done
    echo "zip check: the $package $qt_version source that README.txt names is beside the zip, whole"
done

# The program's source: every file that git knows, and nothing else, under one folder.
tar -tzf "$work/$archive" | grep -v '/$' | sed "s|^traffic-counts-$version/||" | LC_ALL=C sort \
    >"$work/archived"
for part in CMakeLists.txt src/app/main.cpp packaging/windows/build-qt.sh \
            packaging/windows/qt-source.sh packaging/windows/mingw-w64-x86_64.cmake; do
    grep -q -x -F "$part" "$work/archived" || fail "$archive lacks $part"
done
shopt -s nullglob
for patch in "$source_dir"/packaging/windows/qt-patches/*.patch; do
    grep -q -x -F "packaging/windows/qt-patches/$(basename "$patch")" "$work/archived" ||
        fail "$archive lacks the Qt patch $(basename "$patch")"
done
shopt -u nullglob
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source_dir" ls-files | LC_ALL=C sort >"$work/known"
    differences="$(diff "$work/known" "$work/archived" || true)"
    [ -z "$differences" ] || fail "$archive differs from the files git knows:"$'\n'"$differences"
    echo "zip check: $archive holds the $(wc -l <"$work/known") files that git knows"
else
    echo "zip check: $source_dir is no git checkout; $archive holds the build files and Qt's patches"
fi
echo "1 passed, 0 failed"
