# Sourced by the Windows tests that show windows under Wine. A Wine session's desktop belongs to
# the display of its first program, so each session of a test runs in a Wine prefix of its own,
# on a virtual screen of the test's own or of the test that calls it. Whatever a session or the
# screen still runs is ended when the test ends.
#
# Before sourcing, set: test_name (for its messages) and prefixes (the build folder's Wine
# prefixes). Gives:
#   $work                       a temporary folder, removed at the end
#   fail MESSAGE, wait_for (packaging/wait-for.sh), on_exit COMMAND (run first at the end)
#   start_screen                a virtual screen of the test's own, as DISPLAY
#   use_prefix [--fresh] NAME   the prefix of the session that follows; --fresh makes it anew
#   in_wine PROGRAM [ARGUMENTS] runs a Windows program or command in that prefix
#   start_program FOLDER PROGRAM [ARGUMENTS]
#                               starts one in FOLDER and goes on; $program_pid is its process,
#                               program_ended tells whether it has ended
#   shown PATTERN, gone PATTERN, first_window PATTERN, window_of PATTERN
#                               the visible windows whose names match
#   give_keyboard               the keyboard given to the main window, by a click
#   choose_from_menu KEY...     the main window's menu bar chosen from with the keyboard
#   exit_program                Exit from the menu bar, and the session's end awaited
#   is_default_colour_file FILE whether FILE is the colour file that the program writes when
#                               it finds none
#   end_session                 the session ended at once, its program killed

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefixes="$(realpath -m "$prefixes")"
work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
# A prefix named by the calling shell belongs to the caller's session, not to this test's.
unset TRAFFIC_WINE_PREFIX
exit_hooks=()
on_exit() { exit_hooks+=("$*"); }
end_test() {
    local hook
    for hook in "${exit_hooks[@]}"; do eval "$hook" || true; done
    # Wine's desktop must not outlive this display.
    end_session
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap end_test EXIT
fail() { echo "$test_name: FAILED: $*" >&2; exit 1; }

# Every wait is for a state (a window shown or gone, a file, a program's end) under one limit.
source "$here/../wait-for.sh"

# The programs read no Qt settings from the environment; none from the calling shell may leak in.
unset $(compgen -e | grep '^QT_' || true)

start_screen() {
    # A free display: Xvfb picks it and tells its number.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_for test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
}

use_prefix() {
    local fresh=""
    [ "$1" = --fresh ] && { fresh=1; shift; }
    end_session
    export TRAFFIC_WINE_PREFIX="$1"
    # Made afresh, it is a copy of the template: it holds nothing of an earlier run's.
    [ -z "$fresh" ] || rm -rf "${prefixes:?}/$TRAFFIC_WINE_PREFIX"
}
in_wine() { "$here/wine-run" --prefixes "$prefixes" "$@"; }
# Its output goes where the call's goes; the program is the process in $program_pid itself, as
# wine-run and Wine hand it on with exec.
start_program() {
    local folder="$1"
    shift
    (cd "$folder" && exec "$here/wine-run" --prefixes "$prefixes" "$@") &
    program_pid=$!
}
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# The session ends with its last program: true once it has, false when it is still there after
# the limit.
session_ended() {
    [ -n "${TRAFFIC_WINE_PREFIX:-}" ] || return 0
    timeout "$hang_limit" "$here/wine-run" --prefixes "$prefixes" wineserver -w 2>/dev/null
}
end_session() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    program_pid=""
    [ -n "${TRAFFIC_WINE_PREFIX:-}" ] || return 0
    session_ended || "$here/wine-run" --prefixes "$prefixes" wineserver -k 2>/dev/null || true
}

shown() { xdotool search --onlyvisible --name "$1"; }
# Gone when a search finds none and says nothing: a search that meets another window in the
# instant it vanishes prints an X error and says nothing about the one sought.
gone() {
    local said
    said="$(shown "$1" 2>&1)" || true
    [ -z "$said" ]
}
first_window() { shown "$1" | head -n 1; }
# A search that meets another window in the instant Wine destroys it (a dialog just closed)
# fails with BadWindow; window_of PATTERN therefore searches until one search answers, and
# prints the first window found (false when none answered within the limit).
window_found() { found_window="$(first_window "$1")" && [ -n "$found_window" ]; }
window_of() {
    local found_window
    wait_for window_found "$1" || return 1
    echo "$found_window"
}

# A click on the main window's empty lower part gives it the keyboard without touching the grid.
# The X server queues the click and the keys that follow in order for the window under the
# pointer, and Wine reads them in that order, so none waits for the one before it.
main_window_found() {
    window_found '^Main$' && main_geometry="$(xdotool getwindowgeometry --shell "$found_window")"
}
give_keyboard() {
    local found_window main_geometry WIDTH HEIGHT
    wait_for main_window_found || fail "no window \"Main\" to click on within $hang_limit s"
    eval "$(grep -E '^(WIDTH|HEIGHT)=' <<<"$main_geometry")"
    xdotool mousemove --window "$found_window" $((WIDTH / 2)) $((HEIGHT * 9 / 10)) click 1
}
# Alt highlights the menu bar's first item, Data; the keys given choose from there (Left from
# Data reaches the bar's last item, Exit).
choose_from_menu() {
    local key
    give_keyboard
    xdotool keydown Alt_L keyup Alt_L
    for key in "$@"; do xdotool key "$key"; done
}

# The program that start_program started must end with code 0; one started otherwise (through
# Windows' "start") must take its window "Main" away. Either way the session must end with it.
exit_program() {
    choose_from_menu Left Return
    if [ -n "$program_pid" ]; then
        wait_for program_ended || fail "the program did not end within $hang_limit s of Exit"
        local status=0
        wait "$program_pid" || status=$?
        program_pid=""
        [ "$status" -eq 0 ] || fail "the program ended with code $status"
    else
        wait_for gone '^Main$' || fail "the program did not end within $hang_limit s of Exit"
    fi
    session_ended || fail "the Wine session did not end within $hang_limit s of Exit"
}

# Three colours 0, each line ended with CR LF.
is_default_colour_file() { [ "$(od -An -c "$1" | tr -s ' ')" = " 0 \r \n 0 \r \n 0 \r \n" ]; }
