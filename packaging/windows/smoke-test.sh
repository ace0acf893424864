#!/usr/bin/env bash
# Starts the Windows program under Wine on a virtual screen, as a person would: it must show its
# main window "Main", write the default colour file into the folder it starts in, open the Save
# dialog under the system's title and close it on Escape, and end with code 0 when Exit is
# chosen (Alt to the menu bar, Left to its last item "Exit", Return). With the layout probe given,
# layout-check.sh then looks at the grid and the window at 96 and 144 dots per inch.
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

# Data, Save opens Windows' own dialog under the system's own title ("Save As" on Windows,
# "Save" under Wine): the program sets none, and an empty one would leave the caption blank.
choose_from_menu Down Return
save_dialog='^Save'
wait_for shown "$save_dialog" ||
    fail "no dialog titled \"Save...\" within $hang_limit s of Data, Save"
dialog="$(window_of "$save_dialog")" || fail "the Save dialog could not be found"
echo "$test_name: the Save dialog is titled \"$(xdotool getwindowname "$dialog")\""
send_keys "$dialog" Escape
wait_for gone "$save_dialog" || fail "the Save dialog did not close on Escape"

exit_program
echo "$test_name: Exit ended the program with code 0"

# Every count readable, and the window as large as the screen's density makes it.
if [ -n "${3:-}" ]; then
    "$here/layout-check.sh" "$3" "$prefixes" 96 144 || fail "the layout check failed"
fi
echo "1 passed, 0 failed"
