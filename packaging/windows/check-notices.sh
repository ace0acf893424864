#!/usr/bin/env bash
# Finds the code of others inside the Windows programs and writes THIRD-PARTY.txt with its
# notices; fails on code whose notice it cannot give.
#
# What a program holds is read from what built it, not from a list kept by hand:
#   - its linker's map (-Wl,-Map): every object file linked in, and every member that the linker
#     took from an archive (an archive that gave nothing is not in the program);
#   - for each object of this build, among them the members of the build's own archives, the
#     sources and headers it was compiled from (OBJECT.deps, kept by keep-dependencies), so that
#     a library of headers only is found too.
# Each of those files is then the project's own (in its src/ or packaging/, or made by the build
# from them), of a library built from a Debian source package outside the system's folders
# (--built-from-source: the static Qt), or of the Debian package that installed it (dpkg -S);
# anything else fails the check, as does a package that third-party-notices.txt does not
# describe. THIRD-PARTY.txt gets a section for each package the programs hold: what it is, and
# its Debian copyright file (or the zip's files named for it), then the texts in
# /usr/share/common-licenses that those files name.
#
# Usage: check-notices.sh --source DIR --build DIR --entries third-party-notices.txt
#            --zip-folder DIR --title TITLE --output THIRD-PARTY.txt
#            [--built-from-source PREFIX=PACKAGE=VERSION]... --program NAME.exe=MAP...
set -euo pipefail

fail() { echo "notice check: FAILED: $*" >&2; exit 1; }
tree_prefixes=()
declare -A tree_package tree_version
programs=()
while [ $# -gt 0 ]; do
    case "$1" in
        --source) source_dir="$(realpath "$2")" ;;
        --build) build_dir="$(realpath "$2")" ;;
        --entries) entries="$(realpath "$2")" ;;
        --zip-folder) zip_folder="$(realpath "$2")" ;;
        --title) title="$2" ;;
        --output) output="$(realpath -m "$2")" ;;
        --built-from-source)
            prefix="$(realpath -s -m "${2%%=*}")"
            tree_prefixes+=("$prefix")
            rest="${2#*=}"
            tree_package[$prefix]="${rest%%=*}"
            tree_version[${rest%%=*}]="${rest#*=}"
            ;;
        --program) programs+=("$2") ;;
        *) fail "unknown option $1" ;;
    esac
    shift 2
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$build_dir"

# The members the linker took from archives ("archive(member)"), and the object files it loaded.
archive_members() {
    awk '/^Archive member included/ { on = 1; next }
         /^(Discarded input sections|Memory Configuration)/ { exit }
         on && /^[^ ]/ { print $1 }' "$1"
}
loaded_objects() { sed -n -E 's/^LOAD (.*\.(o|obj|res))$/\1/p' "$1"; }
# A make rule's prerequisites, one a line.
prerequisites() {
    sed -e ':a' -e '/\\$/{N; s/\\\n/ /; ba' -e '}' "$1" | sed -E 's/^[^:]*: *//; s/\\ /\x1f/g' |
        tr ' ' '\n' | sed '/^$/d; s/\x1f/ /g'
}
# Paths made absolute and free of "." and "..", links kept, one a line (relative to the build).
normalised() { xargs -r -d '\n' realpath -s -m --; }

# The build's own objects, by "folder/target/file name": a member of the build's archive
# FOLDER/libTARGET.a is one of the objects in FOLDER/CMakeFiles/TARGET.dir.
declare -A objects_of
while IFS=$'\t' read -r key object; do
    objects_of[$key]+="$object"$'\n'
done < <(find "$build_dir" -path "$build_dir/wine" -prune -o -path '*/CMakeFiles/*.dir/*' \
             -type f \( -name '*.obj' -o -name '*.o' \) -print |
         awk '{ folder = $0; sub(/\/CMakeFiles\/.*/, "", folder)
                target = $0; sub(/.*\/CMakeFiles\//, "", target); sub(/\.dir\/.*/, "", target)
                name = $0; sub(/.*\//, "", name)
                print folder "/" target "/" name "\t" $0 }')

# Every file each program is made of, as "program<TAB>path".
for entry in "${programs[@]}"; do
    program="${entry%%=*}"
    map="${entry#*=}"
    [ -s "$map" ] || fail "$program has no linker map $map"
    : >"$work/objects"
    archive_members "$map" | sed -E 's/\(([^()]*)\)$/\t\1/' >"$work/members"
    paste <(cut -f 1 "$work/members" | normalised) <(cut -f 2 "$work/members") |
        while IFS=$'\t' read -r archive member; do
            case "$archive" in
                "$build_dir"/*)
                    target="$(basename "$archive" .a)"
                    found="${objects_of[$(dirname "$archive")/${target#lib}/$member]:-}"
                    [ -n "$found" ] || fail "$program: the member $member of $archive is no object of its target"
                    printf '%s' "$found" >>"$work/objects"
                    ;;
                *) echo "$archive" >>"$work/objects" ;;
            esac
        done
    loaded_objects "$map" | normalised >>"$work/objects"
    while read -r object; do
        case "$object" in
            "$build_dir"/*.res) echo "$object" ;;  # a compiled resource: icon, version, manifest
            "$build_dir"/*)
                [ -f "$object.deps" ] || fail "$program: $object has no list of its headers" \
                    "($object.deps): the build's compiles must run through keep-dependencies"
                prerequisites "$object.deps"
                ;;
            *) echo "$object" ;;
        esac
    done <"$work/objects" | normalised | sed "s|^|$program\t|"
done | LC_ALL=C sort -u >"$work/files"
[ -s "$work/files" ] || fail "no program's files were found"

# Each file's origin, as "program<TAB>package<TAB>binary package" (- for a tree built here); the
# project's own files are left out. The Debian packages are asked for all at once, each path as
# the build saw it, and then, for those that no package names, with its links resolved (a merged
# /usr, a folder that is a link).
: >"$work/origins"
: >"$work/installed"
while IFS=$'\t' read -r program file; do
    for prefix in "${tree_prefixes[@]}"; do
        if [[ "$file" == "$prefix"/* ]]; then
            printf '%s\t%s\t-\n' "$program" "${tree_package[$prefix]}" >>"$work/origins"
            continue 2
        fi
    done
    case "$file" in
        "$build_dir"/_deps/*) fail "$program holds $file, fetched into the build: its notice is unknown" ;;
        "$build_dir"/* | "$source_dir"/src/* | "$source_dir"/packaging/*) ;;
        "$source_dir"/*) fail "$program holds $file, which is neither the project's own code (src/," \
                              "packaging/) nor a package's: its notice is unknown" ;;
        *) printf '%s\t%s\n' "$program" "$file" >>"$work/installed" ;;
    esac
done <"$work/files"
owners() { xargs -r -d '\n' dpkg -S 2>/dev/null | sed -n -E 's/^([^:, ]+)(:[^:, ]+)?(, [^:]+)*: (.*)$/\4\t\1/p'; }
declare -A binary_of
cut -f 2 "$work/installed" | LC_ALL=C sort -u >"$work/paths"
while IFS=$'\t' read -r path binary; do binary_of[$path]="$binary"; done < <(owners <"$work/paths" || true)
while read -r path; do
    [ -n "${binary_of[$path]:-}" ] && continue
    binary="$(realpath -m "$path" | owners | cut -f 2 | head -n 1 || true)"
    [ -n "$binary" ] || fail "$(grep -F -m 1 "$path" "$work/installed" | cut -f 1) holds $path," \
                             "which no Debian package installed: its notice is unknown"
    binary_of[$path]="$binary"
done <"$work/paths"
declare -A source_of
while IFS=$'\t' read -r program path; do
    binary="${binary_of[$path]}"
    [ -n "${source_of[$binary]:-}" ] ||
        source_of[$binary]="$(dpkg-query -W -f='${source:Package}' "$binary")"
    printf '%s\t%s\t%s\n' "$program" "${source_of[$binary]}" "$binary" >>"$work/origins"
done <"$work/installed"
LC_ALL=C sort -u -o "$work/origins" "$work/origins"

# third-party-notices.txt as "package notices about", separated by \x1e (a tab, white space to
# read, would let an empty field vanish), the about's lines joined by \x1f.
awk '/^#/ { next }
     /^Package: / { if (p != "") print p "\036" n "\036" a; p = $2; n = ""; a = ""; next }
     /^About: / { sub(/^About: /, ""); a = $0; next }
     /^Notices: / { sub(/^Notices: /, ""); n = $0; next }
     /^ / { sub(/^ /, ""); a = a "\037" $0; next }
     END { if (p != "") print p "\036" n "\036" a }' "$entries" >"$work/entries"
entry_of() { awk -F '\036' -v p="$1" '$1 == p' "$work/entries"; }
# Lines as "a, b and c".
listed() {
    awk '{ item[NR] = $0 }
         END { for (i = 1; i <= NR; i++) s = i == 1 ? item[i] : s (i == NR ? " and " : ", ") item[i]; print s }'
}
# The programs that hold a package's code, in the order they were named.
holders() {
    for entry in "${programs[@]}"; do
        awk -F '\t' -v p="$1" -v n="${entry%%=*}" '$1 == n && $2 == p { print n; exit }' "$work/origins"
    done | listed
}

packages="$(cut -f 2 "$work/origins" | LC_ALL=C sort -u)"
[ -n "$packages" ] || fail "the programs hold no code of others at all: their maps or lists are wrong"
for package in $packages; do
    [ -n "$(entry_of "$package")" ] ||
        fail "code of the Debian package $package is in $(holders "$package"), but" \
             "$(basename "$entries") does not describe that package: add its entry there"
done
all_programs="$(for entry in "${programs[@]}"; do echo "${entry%%=*}"; done | listed)"

# THIRD-PARTY.txt, with CR LF line ends, as the zip's other texts.
underline() { printf '%*s\n' "${#1}" '' | tr ' ' "$2"; }
: >"$work/referring"
{
    echo "$title"
    underline "$title" =
    echo
    fmt -w 70 <<<"$all_programs hold code of others, linked in when they were built. Its
licences ask that their notices go with every copy: here they are, for each part as Debian's
package of it gives them, and the texts of the licences they name at the end. Traffic Counts
itself is under the MIT licence (LICENSE.txt)."
    echo
    for package in $packages; do printf '  %-16s in %s\n' "$package" "$(holders "$package")"; done
    for package in $packages; do
        IFS=$'\036' read -r _ notices about <<<"$(entry_of "$package")"
        echo
        echo
        echo "$package"
        underline "$package" -
        echo
        tr '\037' '\n' <<<"$about"
        echo
        if [ -n "$notices" ]; then
            version="${tree_version[$package]:-}"
            fmt -w 70 <<<"Built from the Debian source package $package${version:+, version $version}.
Its notices are in $(sed 's/ / and /' <<<"$notices"), beside this file."
            for file in $notices; do
                [ -s "$zip_folder/$file" ] || fail "the notices of $package, $file, are not in the zip"
                cat "$zip_folder/$file" >>"$work/referring"
            done
        else
            binary="$(awk -F '\t' -v p="$package" '$2 == p { print $3 }' "$work/origins" |
                LC_ALL=C sort -u | head -n 1)"
            copyright="/usr/share/doc/$binary/copyright"
            [ -s "$copyright" ] || fail "$package: its package $binary has no $copyright"
            fmt -w 70 <<<"From the Debian source package $package: the copyright file of its
package $binary, version $(dpkg-query -W -f='${Version}' "$binary"):"
            echo
            cat "$copyright"
            cat "$copyright" >>"$work/referring"
        fi
    done
    # The licence texts that the notices name by their place on a Debian system.
    grep -o -E '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "$work/referring" |
        LC_ALL=C sort -u >"$work/references" || true
    if [ -s "$work/references" ]; then
        heading="Licence texts named above"
        printf '\n\n%s\n' "$heading"
        underline "$heading" -
        echo
        echo "The notices above name these licences by their place on a Debian"
        echo "system (/usr/share/common-licenses); here are their texts."
        while read -r reference; do
            [ -f "$reference" ] || fail "the licence $reference that a notice names is not on this system"
            printf '%s\t%s\n' "$(realpath "$reference")" "$(basename "$reference")"
        done <"$work/references" | LC_ALL=C sort >"$work/texts"
        for text in $(cut -f 1 "$work/texts" | uniq); do
            heading="$(basename "$text")"
            also="$(awk -F '\t' -v t="$text" -v h="$heading" '$1 == t && $2 != h { print $2 }' "$work/texts" | listed)"
            printf '\n\n%s\n' "$heading${also:+ (also named $also)}"
            underline "$heading${also:+ (also named $also)}" '~'
            echo
            cat "$text"
        done
    fi
} | sed 's/\r$//; s/$/\r/' >"$work/THIRD-PARTY.txt"
mv "$work/THIRD-PARTY.txt" "$output"
echo "notice check: $(wc -l <"$work/files") files make up $all_programs; the code of others" \
     "in them is of $(listed <<<"$packages"), each with its notices in $(basename "$output")"
