#!/usr/bin/env bash
# Reads the installer's tables back with msiinfo and checks them as Windows Installer's
# validation rules (the ICEs) do, for what this installer has: no administrator rights asked for
# and nothing installed for all users; every component in the user's profile with a value under
# HKCU as its key path (ICE38, ICE43); every folder it makes in the profile removed on uninstall
# (ICE64); every file, folder and shortcut name a short (8.3) name or "short|long", with no short
# name twice in one folder (ICE03, ICE30); each program's version and language in the File table
# as its own version information gives it, and no hash for it (MsiFileHash is for unversioned
# files); no Modify and no Repair in Installed apps, and the install folder given to it; and the
# dialogs of a double-click whole (ICE17, ICE20, ICE31, ICE44): every control they name there,
# every button with something to do, every dialog an event opens, every text style; the last
# pages at -1, -2 and -3, the error dialog and FilesInUse with what Windows Installer needs of
# them; Install only once the licence is accepted.
# Usage: check-msi.sh INSTALLER.msi PROGRAM.exe...  (the programs as the zip holds them)
set -euo pipefail

msi="$1"
shift
programs=("$@")
test_name="msi check"
fail() { echo "$test_name: FAILED: $*" >&2; exit 1; }

# A table's rows without the names, types and keys that head msiinfo's export, their columns
# separated by the unit separator (a tab, white space to read, would let empty columns vanish).
table() { msiinfo export "$msi" "$1" | tail -n +4 | tr -d '\r' | tr '\t' '\037'; }
# The value of one column in a table's row with this key (the first column).
cell() { table "$1" | awk -F '\037' -v key="$2" -v column="$3" '$1 == key { print $column }'; }

source_flags="$(msiinfo suminfo "$msi" | sed -n -E 's/^Source: ([0-9]+).*/\1/p')"
[ -n "$source_flags" ] && [ $((source_flags & 8)) -eq 8 ] ||
    fail "the installer asks for administrator rights (source flags \"$source_flags\")"
[ -z "$(cell Property ALLUSERS 2)" ] || fail "the installer installs for all users"

# The folders of the user's profile, as Windows Installer names them; a folder is in the profile
# when one of these is among its parents.
profile_roots=" AppDataFolder LocalAppDataFolder PersonalFolder ProgramMenuFolder StartMenuFolder
    StartupFolder DesktopFolder FavoritesFolder SendToFolder TemplateFolder RecentFolder
    NetHoodFolder PrintHoodFolder MyPicturesFolder AdminToolsFolder "
declare -A parent_of
while IFS=$'\037' read -r directory parent _; do parent_of[$directory]="$parent"; done < <(table Directory)
in_profile() {
    local directory="$1"
    while [ -n "$directory" ]; do
        [[ "$profile_roots" == *" $directory "* ]] && return 0
        directory="${parent_of[$directory]:-}"
    done
    return 1
}

# ICE38 and ICE43: Windows Installer tells a per-user component as installed by its key path,
# which in a user's profile (which may roam without the files) must be a value under HKCU.
profile_components=0
while IFS=$'\037' read -r component _ directory attributes _ key_path; do
    in_profile "$directory" || continue
    profile_components=$((profile_components + 1))
    [ $((attributes & 4)) -eq 4 ] && [ "$(cell Registry "$key_path" 2)" = 1 ] ||
        fail "the component $component in $directory has \"$key_path\" as its key path, no value under HKCU"
done < <(table Component)
[ "$profile_components" -gt 0 ] || fail "no component is in the user's profile"
echo "$test_name: each of the $profile_components components in the user's profile has a value under HKCU as its key path"

# ICE64: a folder made in the profile is removed on uninstall (InstallMode 2, or 3: always).
made_folders=0
for directory in "${!parent_of[@]}"; do
    [[ "$profile_roots" == *" $directory "* ]] && continue
    in_profile "$directory" || continue
    made_folders=$((made_folders + 1))
    table RemoveFile | awk -F '\037' -v d="$directory" '$4 == d && $3 == "" && ($5 == 2 || $5 == 3) { found = 1 }
                                                    END { exit !found }' ||
        fail "the folder $directory in the user's profile is not removed on uninstall"
done
echo "$test_name: each of the $made_folders folders it makes in the user's profile is removed on uninstall"

# ICE03 and ICE30: a name is a short name alone or "short|long"; a long name holds none of the
# characters Windows refuses; no short name comes twice in one folder.
short='[A-Za-z0-9_!#$%&'"'"'()@^`{}~-]{1,8}(\.[A-Za-z0-9_!#$%&'"'"'()@^`{}~-]{1,3})?'
valid_name() {
    local name="$1"
    if [[ "$name" == *"|"* ]]; then
        [[ "${name%%|*}" =~ ^$short$ ]] && [[ "${name#*|}" =~ ^[^\\/:*?\"\<\>|]*[^\\/:*?\"\<\>|\ .]$ ]]
    else
        [[ "$name" =~ ^$short$ ]]
    fi
}
names=0
declare -A short_names
check_name() {
    local table_name="$1" key="$2" folder="$3" name="$4"
    valid_name "$name" || fail "$table_name $key: \"$name\" is no valid file name with its short name"
    local taken
    taken="$folder|$(tr '[:lower:]' '[:upper:]' <<<"${name%%|*}")"
    [ -z "${short_names[$taken]:-}" ] ||
        fail "$table_name $key: the short name of \"$name\" is also that of ${short_names[$taken]} in $folder"
    short_names[$taken]="$table_name $key"
    names=$((names + 1))
}
declare -A folder_of
while IFS=$'\037' read -r component _ directory _; do folder_of[$component]="$directory"; done < <(table Component)
while IFS=$'\037' read -r file component file_name _; do
    check_name File "$file" "${folder_of[$component]}" "$file_name"
done < <(table File)
while IFS=$'\037' read -r directory parent default_dir; do
    [ "$default_dir" = . ] || [ -z "$parent" ] && continue
    check_name Directory "$directory" "$parent" "${default_dir%%:*}"
done < <(table Directory)
while IFS=$'\037' read -r shortcut directory shortcut_name _; do
    check_name Shortcut "$shortcut" "$directory" "$shortcut_name"
done < <(table Shortcut)
echo "$test_name: the $names file, folder and shortcut names carry valid short names, none twice in a folder"

# A program's version as its version information gives it: the fixed part that begins with the
# signature 0xFEEF04BD, whose file version follows the structure's version, as two 32-bit
# numbers (major and minor, then build and revision), each of two 16-bit halves, low half first.
file_version() {
    local offset
    offset="$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$1" | head -n 1 | cut -d : -f 1)"
    [ -n "$offset" ] || return 1
    od -An -tu2 -j $((offset + 8)) -N 8 "$1" | awk '{ print $2 "." $1 "." $4 "." $3 }'
}
for program in "${programs[@]}"; do
    base="$(basename "$program")"
    expected="$(file_version "$program")" || fail "$base has no version information"
    row="$(table File | awk -F '\037' -v n="$base" '$3 == n || substr($3, index($3, "|") + 1) == n')"
    [ -n "$row" ] || fail "the File table has no $base"
    IFS=$'\037' read -r file _ _ _ version language _ <<<"$row"
    [ "$version" = "$expected" ] && [ "$language" = 1033 ] ||
        fail "$base is version \"$version\", language \"$language\" in the File table, not $expected, 1033"
    [ -z "$(cell MsiFileHash "$file" 1)" ] || fail "$base, a versioned file, has a hash in MsiFileHash"
    echo "$test_name: $base is version $version (language 1033) in the File table, as in its version information"
done

# Installed apps: no Modify, no Repair; the install folder set once the folders are known
# (CostFinalize) and before the product is registered (RegisterProduct), by a custom action that
# sets a property (type 51).
for property in ARPNOMODIFY ARPNOREPAIR; do
    [ "$(cell Property $property 2)" = 1 ] || fail "$property is not 1"
done
location_action="$(table CustomAction | awk -F '\037' '$3 == "ARPINSTALLLOCATION" && $2 % 64 == 51 { print $1 "\037" $4 }')"
IFS=$'\037' read -r action target <<<"$location_action"
[ "${target:-}" = "[INSTALLFOLDER]" ] || fail "no custom action sets ARPINSTALLLOCATION to [INSTALLFOLDER]"
at="$(cell InstallExecuteSequence "$action" 3)"
[ -n "$at" ] && [ "$at" -gt "$(cell InstallExecuteSequence CostFinalize 3)" ] &&
    [ "$at" -lt "$(cell InstallExecuteSequence RegisterProduct 3)" ] ||
    fail "ARPINSTALLLOCATION is set at $at, not between CostFinalize and RegisterProduct"
echo "$test_name: ARPNOMODIFY and ARPNOREPAIR are 1; ARPINSTALLLOCATION is set to [INSTALLFOLDER] at $at"

# The dialogs. A row of a table, as "column<US>column...", where columns match.
rows() { local t="$1"; shift; table "$t" | awk -F '\037' "$@"; }
has_control() { [ -n "$(rows Control -v d="$1" -v c="$2" '$1 == d && $2 == c')" ]; }
dialogs="$(table Dialog | cut -d $'\037' -f 1)"
[ -n "$dialogs" ] || fail "the installer has no dialogs"
while IFS=$'\037' read -r dialog _ _ _ _ _ _ first default cancel; do
    for control in "$first" "$default" "$cancel"; do
        [ -z "$control" ] || has_control "$dialog" "$control" ||
            fail "the dialog $dialog names a control $control that it does not have"
    done
done < <(table Dialog)
while IFS=$'\037' read -r dialog control type _ _ _ _ _ property text next _; do
    [ -z "$next" ] || has_control "$dialog" "$next" ||
        fail "$dialog $control: the next control, $next, is not in the dialog"
    if [ "$type" = PushButton ] && [ -z "$(rows ControlEvent -v d="$dialog" -v c="$control" '$1 == d && $2 == c')" ]; then
        fail "the button $control of $dialog does nothing"
    fi
    if [ "$type" = CheckBox ] && [ -z "$(cell CheckBox "$property" 2)" ]; then
        fail "the check box $control of $dialog sets no value of $property"
    fi
    style="$(sed -n -E 's/^\{\\([A-Za-z0-9_]+)\}.*/\1/p' <<<"$text")"
    [ -z "$style" ] || [ -n "$(cell TextStyle "$style" 1)" ] ||
        fail "$dialog $control uses the text style $style, which TextStyle does not have"
done < <(table Control)
while IFS=$'\037' read -r dialog control event argument _; do
    has_control "$dialog" "$control" || fail "an event belongs to $dialog $control, which is no control"
    case "$event" in
        NewDialog | SpawnDialog | SpawnWaitDialog)
            grep -q -x -F "$argument" <<<"$dialogs" || fail "$dialog $control opens $argument, which is no dialog" ;;
    esac
done < <(table ControlEvent)
[ -n "$(cell TextStyle "$(cell Property DefaultUIFont 2)" 1)" ] || fail "the dialog font DefaultUIFont is no text style"
# The last pages: at the end, when the user cancelled, after an error.
for at in -1 -2 -3; do
    dialog="$(rows InstallUISequence -v at="$at" '$3 == at { print $1 }')"
    grep -q -x -F "$dialog" <<<"$dialogs" || fail "no dialog is at $at in InstallUISequence"
done
# The error dialog: the Error attribute, its text, and a button for each answer.
error_dialog="$(cell Property ErrorDialog 2)"
[ $(($(cell Dialog "$error_dialog" 6) & 65536)) -eq 65536 ] && has_control "$error_dialog" ErrorText ||
    fail "ErrorDialog, \"$error_dialog\", is no error dialog with an ErrorText"
for answer in A:ErrorAbort C:ErrorCancel I:ErrorIgnore N:ErrorNo O:ErrorOk R:ErrorRetry Y:ErrorYes; do
    [ -n "$(rows ControlEvent -v d="$error_dialog" -v c="${answer%%:*}" -v a="${answer#*:}" \
        '$1 == d && $2 == c && $3 == "EndDialog" && $4 == a')" ] ||
        fail "the error dialog's button ${answer%%:*} does not answer ${answer#*:}"
done
# FilesInUse: the programs that hold files, and Retry, Ignore and Exit.
[ -n "$(rows Control '$1 == "FilesInUse" && $3 == "ListBox" && $9 == "FileInUseProcess"')" ] ||
    fail "FilesInUse does not list FileInUseProcess"
for answer in Retry Ignore Exit; do
    [ -n "$(rows ControlEvent -v a="$answer" '$1 == "FilesInUse" && $3 == "EndDialog" && $4 == a')" ] ||
        fail "FilesInUse has no button that answers $answer"
done
# Install: grey, and without effect, until the licence is accepted; a double-click on an
# installed version offers its removal before the costs are counted (costing then knows it).
welcome="$(rows InstallUISequence '$2 == "NOT Installed" { print $1 }')"
[ -n "$(rows ControlCondition -v d="$welcome" '$1 == d && $2 == "Install" && $3 == "Disable" && $4 == "LicenseAccepted <> \"1\""')" ] &&
    [ -n "$(rows ControlEvent -v d="$welcome" '$1 == d && $2 == "Install" && $3 == "EndDialog" && $5 == "LicenseAccepted = \"1\""')" ] &&
    [ -n "$(rows Control -v d="$welcome" '$1 == d && $3 == "CheckBox" && $9 == "LicenseAccepted"')" ] &&
    [ -n "$(rows Control -v d="$welcome" '$1 == d && $3 == "ScrollableText" && $10 ~ /^\{\\rtf1.*MIT License/')" ] ||
    fail "the welcome, $welcome, does not show the licence and install only once it is accepted"
removal_at="$(rows InstallUISequence '$2 == "Installed AND NOT REMOVE" { print $3 }')"
[ -n "$removal_at" ] && [ "$removal_at" -lt "$(cell InstallUISequence CostInitialize 3)" ] ||
    fail "no dialog offers the removal of an installed version before CostInitialize"
echo "$test_name: the $(wc -l <<<"$dialogs") dialogs name only controls, dialogs and styles they have;" \
     "each button does something; the last pages, the error dialog and FilesInUse are whole;" \
     "$welcome installs once the licence is accepted"
