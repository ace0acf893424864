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
#   send_keys WINDOW KEY...     the keys sent to a window, each once X sends keys to it
#   give_keyboard               the main window made active, by a click; $main_window names it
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
# Whether a window of that name is shown now. A search that meets another window in the instant
# it vanishes says an X error and nothing of the one sought, so it is asked again (a few times:
# a dialog closes once); a search that answers, with a window or with none, is the answer.
is_shown() {
    local said attempt
    for attempt in 1 2 3 4 5; do
        if said="$(shown "$1" 2>&1)"; then
            return 0
        fi
        [[ $said == *"X Error"* ]] || return 1
        sleep 0.2
    done
    return 1
}
# A search that meets another window in the instant Wine destroys it (a dialog just closed)
# fails with BadWindow; window_of PATTERN therefore searches until one search answers, and
# prints the first window found (false when none answered within the limit).
window_found() { found_window="$(first_window "$1")" && [ -n "$found_window" ]; }
window_of() {
    local found_window
    wait_for window_found "$1" || return 1
    echo "$found_window"
}

# Whether a window is a menu of the program's: Qt shows a menu as a window of its own that no
# window manager may frame, which Wine names after the program. menu_window: whether one is open.
is_menu() {
    [ "$(xdotool getwindowname "$1" 2>/dev/null)" = traffic-counts ] &&
        xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'
}
menu_window() {
    local window
    for window in $(shown '^traffic-counts$'); do is_menu "$window" && return 0; done
    return 1
}
# Where X sends a key: to the window that holds the input focus, or, while the focus is
# PointerRoot (as on this screen, which has no window manager, and Wine sets the focus of its
# framed windows only through one), to the window under the pointer. A key sent while that is
# no window of the program's is lost; one sent while it is, Wine hands on to the window that
# the program has made active. key_window prints that window.
key_window() {
    local focus root WINDOW=""
    focus="$(xdotool getwindowfocus -f 2>/dev/null)" || return 1
    root="$(xwininfo -root | sed -n -E 's/^xwininfo: Window id: (0x[0-9a-f]+).*/\1/p')"
    if [ "$focus" = 1 ] || [ "$focus" = "$((root))" ]; then
        eval "$(xdotool getmouselocation --shell 2>/dev/null | grep '^WINDOW=')"
        focus="$WINDOW"
    fi
    [ -n "$focus" ] && echo "$focus"
}
# Whether keys reach WINDOW: X sends them to it, to a window inside it, or to a menu of the
# program's open over it (Qt hands a menu's keys on from the window it belongs to).
keys_reach() {
    local window="$1" focus
    focus="$(key_window)" || return 1
    is_menu "$focus" && return 0
    while [ -n "$focus" ] && [ "$focus" != 0 ]; do
        [ "$focus" = "$window" ] && return 0
        focus="$(xwininfo -children -id "$focus" 2>/dev/null |
            sed -n -E 's/^ *Parent window id: (0x[0-9a-f]+).*/\1/p')" || return 1
        [ -n "$focus" ] && focus=$((focus))
    done
    return 1
}
# The pointer on WINDOW's lower middle (with --move always, else unless keys reach the window
# already); true once keys reach it. A window that the program moves after showing it (its saved
# place restored) leaves the pointer elsewhere, so every key waits for this anew.
pointed_at() {
    local move="" window WIDTH HEIGHT
    [ "$1" = --move ] && { move=1; shift; }
    window="$1"
    [ -z "$move" ] && keys_reach "$window" && return 0
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
    [ -n "${HEIGHT:-}" ] || return 1
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 9 / 10)) 2>/dev/null
    keys_reach "$window"
}
# send_keys WINDOW KEY...: each key sent once keys reach WINDOW, so that none is lost.
send_keys() {
    local window="$1" key
    shift
    for key in "$@"; do
        wait_for pointed_at "$window" ||
            fail "keys did not reach the window \"$(xdotool getwindowname "$window" 2>/dev/null)\" within $hang_limit s"
        xdotool key "$key"
    done
}

# A click on the main window's empty lower part makes it the program's active window without
# touching the grid; the click is given once the pointer is on the window, as it may have moved
# since it was found, and keys then wait for that again ($main_window names it).
main_window=""
main_found() { window_found '^Main$' && main_window="$found_window" && pointed_at --move "$main_window"; }
give_keyboard() {
    local found_window
    wait_for main_found || fail "no window \"Main\" to click on within $hang_limit s"
    xdotool click 1
}
# Alt highlights the menu bar's first item, Data; the keys given choose from there (Left from
# Data reaches the bar's last item, Exit). When the first key opens a menu (Down), the rest wait
# until it is shown. The highlight that Alt gives is not to be seen, so a lost Alt shows only
# as a menu that never opens: the menu is then asked for again, after Escape twice has closed
# whatever opened meanwhile. Keys reach the program in the order sent, so a repeat that meets a
# menu opened late still ends with one opened by the last Alt and Down. Each try waits twice as
# long as the one before, all of them within the limit: on a slow machine a repeat costs time,
# never the result.
choose_from_menu() {
    local first="$1" try=5 deadline=$((SECONDS + hang_limit))
    shift
    give_keyboard
    send_keys "$main_window" Alt_L "$first"
    if [ "$first" = Down ]; then
        until hang_limit=$try wait_for menu_window; do
            [ "$SECONDS" -lt "$deadline" ] || fail "no menu opened within $hang_limit s of Alt, Down"
            try=$((try * 2))
            send_keys "$main_window" Escape Escape Alt_L Down
        done
    fi
    send_keys "$main_window" "$@"
}

# The program that start_program started must end with code 0; one started otherwise (through
# Windows' "start") must take its window "Main" away. Either way the session must end with it.
# Exit's only sign is the program's end: a lost key leaves the program running, and Exit is
# then chosen again (Escape twice first, to close what a part of the keys opened), each try
# waiting twice as long as the one before, all within the limit. A repeat that comes while the
# program is already ending is harmless.
exit_chosen() {
    local ended="$1" try=5 deadline=$((SECONDS + hang_limit)) key found_window
    choose_from_menu Left Return
    until hang_limit=$try wait_for "$ended"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        try=$((try * 2))
        # Not choose_from_menu, which fails when "Main" is gone: here it may go at any moment.
        for key in Escape Escape Alt_L Left Return; do
            main_found || break
            xdotool key "$key"
        done
    done
}
main_gone() { gone '^Main$'; }
exit_program() {
    if [ -n "$program_pid" ]; then
        exit_chosen program_ended || fail "the program did not end within $hang_limit s of Exit"
        local status=0
        wait "$program_pid" || status=$?
        program_pid=""
        [ "$status" -eq 0 ] || fail "the program ended with code $status"
    else
        exit_chosen main_gone || fail "the program did not end within $hang_limit s of Exit"
    fi
    session_ended || fail "the Wine session did not end within $hang_limit s of Exit"
}

# Three colours 0, each line ended with CR LF.
is_default_colour_file() { [ "$(od -An -c "$1" | tr -s ' ')" = " 0 \r \n 0 \r \n 0 \r \n" ]; }
