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
# The program reads no Qt settings from the environment; none from the calling shell may leak in.
unset $(compgen -e | grep '^QT_' || true)
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    # The session ends with its last program; Wine's desktop must not outlive this display.
    if [ -n "${TRAFFIC_WINE_PREFIX:-}" ]; then
        timeout "$hang_limit" "$here/wine-run" --prefixes "$prefixes" wineserver -w 2>/dev/null ||
            "$here/wine-run" --prefixes "$prefixes" wineserver -k 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "smoke test: FAILED: $*" >&2; exit 1; }

# Every wait is for a state (a window shown or gone, a file, the program's end) under one limit.
. "$here/../wait-for.sh"

# A free display: Xvfb picks it and tells its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# Its own Wine session, bound to this display; the core's tests may run meanwhile in theirs.
export TRAFFIC_WINE_PREFIX=wine-prefix-screen
mkdir "$work/run"
(cd "$work/run" && exec "$here/wine-run" --prefixes "$prefixes" "$exe") >"$work/program.log" 2>&1 &
program_pid=$!

ended() { ! kill -0 "$program_pid" 2>/dev/null; }
shown_or_ended() { ended || xdotool search --onlyvisible --name '^Main$'; }
wait_for shown_or_ended || fail "no window \"Main\" within $hang_limit s"
ended && { cat "$work/program.log" >&2; fail "the program ended before it showed \"Main\""; }
window="$(xdotool search --onlyvisible --name '^Main$' | head -n 1)"
echo "smoke test: the window \"Main\" is shown"

wait_for test -f "$work/run/CarData.Ini" || fail "no CarData.Ini written"
[ "$(od -An -c "$work/run/CarData.Ini" | tr -s ' ')" = " 0 \r \n 0 \r \n 0 \r \n" ] ||
    fail "CarData.Ini is not the default colour file"
echo "smoke test: the default CarData.Ini is written"

# Alt highlights the menu bar's first item, Data; the keys given choose from there. The X server
# queues the keys in order for the window under the pointer, and Wine reads them in that order,
# so none waits for the one before it.
choose_from_menu() {
    xdotool keydown Alt_L keyup Alt_L
    for key in "$@"; do xdotool key "$key"; done
}

# A click on the window's empty lower part gives it the keyboard without touching the grid.
xdotool mousemove --window "$window" 285 180 click 1

# Data, Save opens Windows' own dialog under the system's own title ("Save As" on Windows,
# "Save" under Wine): the program sets none, and an empty one would leave the caption blank.
choose_from_menu Down Return
save_dialog='^Save'
wait_for xdotool search --onlyvisible --name "$save_dialog" ||
    fail "no dialog titled \"Save...\" within $hang_limit s of Data, Save"
dialog="$(xdotool search --onlyvisible --name "$save_dialog" | head -n 1)"
echo "smoke test: the Save dialog is titled \"$(xdotool getwindowname "$dialog")\""
xdotool key Escape
wait_for bash -c "! xdotool search --onlyvisible --name '$save_dialog'" ||
    fail "the Save dialog did not close on Escape"

# Left from Data reaches the bar's last item, Exit.
choose_from_menu Left Return

wait_for ended || fail "the program did not end within $hang_limit s of Exit"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with code $status"
echo "smoke test: Exit ended the program with code 0"

# Every count readable, and the window as large as the screen's density makes it.
if [ -n "${3:-}" ]; then
    "$here/layout-check.sh" "$3" "$prefixes" 96 144 || fail "the layout check failed"
fi
echo "1 passed, 0 failed"
