#!/usr/bin/env bash
# The installer under Wine, used as a person would, after its tables have been checked as
# Windows Installer's validation would (check-msi.sh): an older version is installed, its Start
# menu entry started, which writes the default colours, and the user's own colours written into
# CarData.Ini; this version then upgrades it; the programs and texts of the zip, the Start menu
# entry, the .Sim file type and the entry in Installed apps (with its install folder, and no
# Modify or Repair) must then be there, and the user's colours as they were; the Start menu entry
# and a double-click on a .Sim file must start the program ("Main"); an older version must not
# install over this one; and the uninstall must leave no file and no registry key of ours, and
# the user's colours as they were. The files of the prefix and its registry keys are listed
# before and after, and the lists compared. Last, the installer is used by double-click, through
# its dialogs: it installs, and removes again.
# Usage: install-test.sh INSTALLER.msi OLDER-INSTALLER.msi ZIP PREFIXES
set -euo pipefail

msi="$(realpath "$1")"
older_msi="$(realpath "$2")"
zip="$(realpath "$3")"
prefixes="$4"
test_name="install test"
source "$(dirname "$0")/wine-screen.sh"
start_screen
# A prefix of its own, made afresh: before the install it holds nothing of ours.
use_prefix --fresh wine-prefix-install

version="$(basename "$msi" | sed -E 's/^traffic-counts-(.*)-windows-x86_64\.msi$/\1/')"
user="$(id -un)"
drive_c="$prefixes/$TRAFFIC_WINE_PREFIX/drive_c"
profile="$drive_c/users/$user"
install_folder="$profile/AppData/Local/Programs/Traffic Counts"
days_folder="$profile/Documents/Traffic Counts"
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Traffic Counts.lnk"
windows_path() { local path="${1#"$drive_c"/}"; [ "$path" = "$1" ] && path="Z:$1" || path="C:/$path"; echo "${path//\//\\}"; }
mkdir "$work/zip" "$work/run"
(cd "$work/zip" && cmake -E tar xf "$zip")
colour_file="$days_folder/CarData.Ini"
# Colours a user chose: red grid, green cars, blue people.
users_colours="$work/users-colours"
printf '255\r\n65280\r\n16711680\r\n' >"$users_colours"

# Every registry key of a hive (HKCU or HKLM), one a line, with the number of values it holds.
registry_keys() {
    in_wine reg export "$1" "$(windows_path "$work/export.reg")" /y >/dev/null
    iconv -f UTF-16LE -t UTF-8 "$work/export.reg" | tr -d '\r' | awk '
        /^\[/ { if (key != "") print key "\t" values; key = $0; values = 0; next }
        /^(@|")/ { values++ }
        END { if (key != "") print key "\t" values }' | LC_ALL=C sort
}
# Every file and folder of the prefix's drive C: but Wine's own system folder.
drive_files() { (cd "$drive_c" && find . -path ./windows -prune -o -print | LC_ALL=C sort); }
# A registry value as "reg query" shows it; the key's default value without a name.
value() {
    if [ $# -gt 1 ]; then in_wine reg query "$1" /v "$2"; else in_wine reg query "$1" /ve; fi |
        tr -d '\r' | sed -n -E 's/^.*    REG_[A-Z_]+    //p'
}
expect_value() {
    local key="$1" name="$2" expected="$3" found
    if [ -n "$name" ]; then found="$(value "$key" "$name")"; else found="$(value "$key")"; fi
    [ "$found" = "$expected" ] || fail "$key${name:+ $name} is \"$found\", not \"$expected\""
}
# The entries in Installed apps named Traffic Counts, as "version|publisher", one a line.
installed_apps() {
    local hive
    for hive in HKLM HKCU; do
        in_wine reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null |
            tr -d '\r' || true
    done | awk -F '    ' '/^HKEY/ { if (name == "Traffic Counts") print version "|" publisher;
                                     name = version = publisher = ""; next }
                          $2 == "DisplayName" { name = $4 } $2 == "DisplayVersion" { version = $4 }
                          $2 == "Publisher" { publisher = $4 }
                          END { if (name == "Traffic Counts") print version "|" publisher }'
}
# The values of the entry in Installed apps named Traffic Counts, one "name=value" a line.
installed_app_values() {
    local hive
    for hive in HKLM HKCU; do
        in_wine reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null |
            tr -d '\r' || true
    done | awk -F '    ' '/^HKEY/ { if (name == "Traffic Counts") printf "%s", values; name = values = ""; next }
                          NF >= 4 { values = values $2 "=" $4 "\n"; if ($2 == "DisplayName") name = $4 }
                          END { if (name == "Traffic Counts") printf "%s", values }'
}
msiexec() { in_wine msiexec "$@" /qn; }

# What Wine does not check: the rules of Windows Installer's validation, among them that the
# package asks for no administrator rights, which Wine asks nobody for.
"$here/check-msi.sh" "$msi" "$work/zip"/*.exe

registry_keys HKCU >"$work/hkcu-before"
registry_keys HKLM >"$work/hklm-before"
drive_files >"$work/files-before"
echo "$test_name: before the install, $(wc -l <"$work/hkcu-before") keys in HKCU and" \
     "$(wc -l <"$work/files-before") files and folders on drive C:"

# An upgrade: the older version first, then this one, which must replace it. The older version's
# Start menu entry, started first, writes the default colours where it works, in Documents\Traffic
# Counts; the user then writes colours of their own there.
msiexec /i "$(windows_path "$older_msi")" || fail "the older installer failed (exit code $?)"
[ "$(installed_apps | cut -d '|' -f 1)" = 0.0.1 ] || fail "the older version is not in Installed apps"
[ -d "$days_folder" ] && [ ! -e "$colour_file" ] ||
    fail "the installer did not make Documents\\Traffic Counts, or put a CarData.Ini there"
(cd "$work/run" && in_wine start "$(windows_path "$shortcut")")
wait_for shown '^Main$' || fail "no window \"Main\" within $hang_limit s of the Start menu entry"
wait_for test -f "$colour_file" ||
    fail "the program started from the Start menu wrote no CarData.Ini into Documents\\Traffic Counts"
exit_program
is_default_colour_file "$colour_file" || fail "the first start wrote no default CarData.Ini"
cp "$users_colours" "$colour_file"
echo "$test_name: 0.0.1 installed no CarData.Ini; its Start menu entry showed \"Main\" and wrote the" \
     "default one into Documents\\Traffic Counts, where the user then wrote colours"
msiexec /i "$(windows_path "$msi")" || fail "the installer failed (exit code $?)"
apps="$(installed_apps)"
authors="$(sed -n -E 's/^Copyright \(c\) [0-9, -]+ (.*)\r?$/\1/p' "$work/zip/LICENSE.txt" | tr -d '\r')"
[ "$apps" = "$version.0|$authors" ] ||
    fail "Installed apps shows \"$apps\" after the upgrade, not one \"$version.0|$authors\""
echo "$test_name: the upgrade replaced version 0.0.1; Installed apps shows one Traffic Counts," \
     "version $version.0, publisher \"$authors\""

# The files: the zip's, byte for byte, and the user's colours as they were.
installed="$(cd "$install_folder" && ls -A | LC_ALL=C sort | tr '\n' ' ')"
zipped="$(cd "$work/zip" && ls -A | LC_ALL=C sort | tr '\n' ' ')"
[ "$installed" = "$zipped" ] || fail "the install folder holds \"$installed\", not \"$zipped\""
for file in "$work/zip"/*; do
    cmp -s "$file" "$install_folder/$(basename "$file")" || fail "$(basename "$file") differs from the zip's"
done
cmp -s "$colour_file" "$users_colours" || fail "the upgrade changed the user's CarData.Ini"
[ -f "$shortcut" ] || fail "no Start menu entry \"Traffic Counts\""
echo "$test_name: the install folder holds the zip's files: $installed; the user's colours stayed"

# The file type, the program's product icon in Installed apps.
exe="C:\\users\\$user\\AppData\\Local\\Programs\\Traffic Counts\\traffic-counts.exe"
classes='HKCU\Software\Classes'
expect_value "$classes\\.Sim" "" "TrafficCounts.Simulation"
expect_value "$classes\\TrafficCounts.Simulation" "" "Traffic Counts simulation"
expect_value "$classes\\TrafficCounts.Simulation\\DefaultIcon" "" "\"$exe\",0"
expect_value "$classes\\TrafficCounts.Simulation\\shell\\open\\command" "" "\"$exe\" \"%1\""
icon="$(in_wine reg query 'HKCU\Software\Microsoft\Installer\Products' /s /v ProductIcon |
    tr -d '\r' | sed -n -E 's/^ *ProductIcon    REG_SZ    C:\\//p')"
[ -n "$icon" ] && cmp -s "$drive_c/${icon//\\//}" "$here/traffic-counts.ico" ||
    fail "the product's icon \"$icon\" is not the program's icon"
echo "$test_name: .Sim files open with \"$exe\" \"%1\"; Installed apps shows the program's icon"

# Installed apps: the install folder, no Modify and no Repair, as Windows Installer registered
# them from ARPINSTALLLOCATION, ARPNOMODIFY and ARPNOREPAIR.
values="$(installed_app_values)"
for expected in "InstallLocation=C:\\users\\$user\\AppData\\Local\\Programs\\Traffic Counts\\" \
                NoModify=0x1 NoRepair=0x1; do
    grep -q -x -F "$expected" <<<"$values" ||
        fail "Installed apps' entry has no $expected; it holds:"$'\n'"$values"
done
echo "$test_name: Installed apps shows the install folder, and offers no Modify and no Repair"

# This version's Start menu entry starts the program, which keeps the user's colours.
(cd "$work/run" && in_wine start "$(windows_path "$shortcut")")
wait_for shown '^Main$' || fail "no window \"Main\" within $hang_limit s of the Start menu entry"
exit_program
cmp -s "$colour_file" "$users_colours" || fail "the program changed the user's CarData.Ini"
echo "$test_name: the Start menu entry shows \"Main\"; the user's colours stayed"

# A day of the user's, opened as a double-click in Explorer opens it: Windows runs the file
# type's command with the file in place of %1. Wine reads file types from HKLM alone, not the
# user's own in HKCU, so the test runs that command itself, as it stands in the registry.
for hour in $(seq 24); do printf '%d\r\n%d\r\n' "$hour" $((hour * 2)); done >"$days_folder/day.Sim"
command="$(value "$classes\\TrafficCounts.Simulation\\shell\\open\\command")"
program="$(sed -n -E 's/^"([^"]+)" "%1"$/\1/p' <<<"$command")"
[ -n "$program" ] || fail "the file type's command \"$command\" is not a program and \"%1\""
start_program "$work/run" "$program" "$(windows_path "$days_folder/day.Sim")" >"$work/opened.log" 2>&1
wait_for shown '^Main$' || fail "no window \"Main\" within $hang_limit s of opening day.Sim"
exit_program
echo "$test_name: opening a .Sim file with the file type's command shows \"Main\""

# An older version must not replace this one.
if msiexec /i "$(windows_path "$older_msi")"; then fail "the older installer installed over this version"; fi
[ "$(installed_apps)" = "$version.0|$authors" ] || fail "the refused older installer changed Installed apps"
echo "$test_name: the older installer refuses to replace this version"

msiexec /x "$(windows_path "$msi")" || fail "the uninstall failed (exit code $?)"
[ -z "$(installed_apps)" ] || fail "Traffic Counts is still in Installed apps after the uninstall"
registry_keys HKCU >"$work/hkcu-after"
registry_keys HKLM >"$work/hklm-after"
drive_files >"$work/files-after"

# Left behind: the user's own day and colours, and their folder; Windows Installer's own folder
# for the icons of the user's products, empty. No other file or folder.
cmp -s "$colour_file" "$users_colours" || fail "the uninstall changed the user's CarData.Ini"
left_files="$(comm -13 "$work/files-before" "$work/files-after" | tr '\n' ' ')"
expected_files="./users/$user/AppData/Roaming/Microsoft/Installer"
expected_files+=" ./users/$user/Documents/Traffic Counts ./users/$user/Documents/Traffic Counts/CarData.Ini"
expected_files+=" ./users/$user/Documents/Traffic Counts/day.Sim "
[ "$left_files" = "$expected_files" ] || fail "the uninstall left these files: $left_files"
gone_files="$(comm -23 "$work/files-before" "$work/files-after" | tr '\n' ' ')"
[ -z "$gone_files" ] || fail "the install and uninstall removed these files: $gone_files"
# Left behind in the registry: Wine's own settings of the session, and Windows Installer's own
# folders for the products of this user, empty; in HKLM also Wine's records of the virtual
# screen's display. No key of ours, and no value in any of Windows Installer's keys.
installer_folders='^\[HKEY_(CURRENT_USER\\Software\\Microsoft\\Installer|LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\(UpgradeCodes|UserData))(\\[^\\]+)?(\\(Components|Products|Features))?\]	0$'
wine_own='^\[HKEY_(CURRENT_USER\\Software\\Wine\\|LOCAL_MACHINE\\(System|Hardware)\\)'
left_keys="$(comm -13 "$work/hkcu-before" "$work/hkcu-after"; comm -13 "$work/hklm-before" "$work/hklm-after")"
ours="$(grep -v -E -e "$installer_folders" -e "$wine_own" <<<"$left_keys" || true)"
[ -z "$ours" ] || fail "the uninstall left these registry keys:"$'\n'"$ours"
changed="$(comm -23 "$work/hkcu-before" "$work/hkcu-after"; comm -23 "$work/hklm-before" "$work/hklm-after")"
changed="$(grep -v -E "$wine_own" <<<"$changed" || true)"
[ -z "$changed" ] || fail "the install and uninstall changed or removed these registry keys:"$'\n'"$changed"
echo "$test_name: the uninstall left no file but the user's day.Sim and CarData.Ini, with the" \
     "user's colours, no folder but theirs and" \
     "Windows Installer's empty one, and no registry key but" \
     "$(grep -c -E "$installer_folders" <<<"$left_keys" || true) empty ones of Windows Installer" \
     "and $(grep -c -E "$wine_own" <<<"$left_keys" || true) of Wine's own"
# A double-click: the installer's own dialogs. The welcome shows the licence, with the focus on
# its check box: Space accepts it, and Enter installs. The progress then has no default button,
# so Enter does nothing there, and on the last page ends the installer ("Finish"): Enter is sent
# until the installer has ended, each try waiting twice as long as the one before, all within
# the limit. A second double-click offers the removal, where Enter removes.
setup_window='^Traffic Counts Setup$'
enter_until_ended() {
    local try=2 deadline=$((SECONDS + hang_limit)) window status=0
    until hang_limit=$try wait_for program_ended; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the installer did not end within $hang_limit s of Enter"
        try=$((try * 2))
        if window="$(first_window "$setup_window")" && [ -n "$window" ] && pointed_at "$window"; then
            xdotool key Return
        fi
    done
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 0 ] || fail "the installer ended with code $status"
}
double_click() {
    start_program "$work/run" msiexec /i "$(windows_path "$msi")"
    window="$(window_of "$setup_window")" || fail "the installer showed no dialog within $hang_limit s"
}
double_click
send_keys "$window" space Return
enter_until_ended
[ "$(installed_apps)" = "$version.0|$authors" ] && [ -f "$install_folder/traffic-counts.exe" ] ||
    fail "the installer's dialogs did not install Traffic Counts"
double_click
send_keys "$window" Return
enter_until_ended
[ -z "$(installed_apps)" ] && [ ! -e "$install_folder" ] ||
    fail "the installer's dialogs did not remove Traffic Counts"
echo "$test_name: by double-click, the installer showed its welcome, installed once the licence" \
     "was accepted, and its last page ended it; a second double-click removed it"
echo "1 passed, 0 failed"
