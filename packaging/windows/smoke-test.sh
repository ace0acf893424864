#!/usr/bin/env bash
# Starts the Windows program under Wine on a virtual screen, as a person would: it must show its
# main window "Main", write the default colour file into the folder it starts in, open the Save
# and Load dialogs under their titles "Save As" and "Open" and close them on Escape, and end with
# code 0 when Exit is chosen (Alt to the menu bar, Left to its last item "Exit", Return). With the
# layout probe given, layout-check.sh then looks at the grid and the window at 96 and 144 dots per
# inch.
# Usage: smoke-test.sh path/to/traffic-counts.exe FOLDER [path/to/layout_probe.exe]
# The program runs in a Wine prefix of its own in FOLDER (the build folder's "wine"), whose Wine
# server ends with this test; the programs of other test runs are none of its business.
set -euo pipefail

exe="$(realpath "$1")"
prefixes="$2"
test_name="smoke test"
source "$(dirname "$0")/wine-screen.sh"
start_screen

# Its own Wine session, bound to this display; the core's tests may run meanwhile in theirs.
use_prefix wine-prefix-screen
mkdir "$work/run"
start_program "$work/run" "$exe" >"$work/program.log" 2>&1

shown_or_ended() { program_ended || shown '^Main$'; }
wait_for shown_or_ended || fail "no window \"Main\" within $hang_limit s"
program_ended && { cat "$work/program.log" >&2; fail "the program ended before it showed \"Main\""; }
echo "$test_name: the window \"Main\" is shown"

wait_for test -f "$work/run/CarData.Ini" || fail "no CarData.Ini written"
is_default_colour_file "$work/run/CarData.Ini" || fail "CarData.Ini is not the default colour file"
echo "$test_name: the default CarData.Ini is written"

# Data, Save and Data, Load open Windows' own dialogs under the titles the program gives them,
# "Save As" and "Open" (a dialog given none would show the system's own, "Save" or "Open" under
# Wine, and Qt 6.4 an empty one).
for item in "Save:Save As:Return" "Load:Open:Down Return"; do
    IFS=: read -r command title keys <<<"$item"
    # shellcheck disable=SC2086 # the keys are words of their own
    choose_from_menu Down $keys
    wait_for shown "^$title\$" ||
        fail "no dialog titled \"$title\" within $hang_limit s of Data, $command"
    dialog="$(window_of "^$title\$")" || fail "the $command dialog could not be found"
    echo "$test_name: the $command dialog is titled \"$(xdotool getwindowname "$dialog")\""
    send_keys "$dialog" Escape
    wait_for gone "^$title\$" || fail "the $command dialog did not close on Escape"
done

exit_program
echo "$test_name: Exit ended the program with code 0"

# Every count readable, and the window as large as the screen's density makes it.
if [ -n "${3:-}" ]; then
    "$here/layout-check.sh" "$3" "$prefixes" 96 144 || fail "the layout check failed"
fi
echo "1 passed, 0 failed"
