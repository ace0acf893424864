# Sourced by the Windows tests that show windows under Wine: a virtual screen of their own and
# a Wine session of their own on it, both ended when the test ends.
#
# Before sourcing, set: test_name (for its messages), prefixes (the build folder's Wine
# prefixes) and TRAFFIC_WINE_PREFIX (the test's own prefix there). Gives: $work (a temporary
# folder, removed at the end), in_wine (runs a Windows program or command in the test's prefix),
# wait_for, fail, and on_exit (a command to run first when the test ends).

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export TRAFFIC_WINE_PREFIX
work="$(mktemp -d)"
xvfb_pid=""
exit_hooks=()
on_exit() { exit_hooks+=("$*"); }
end_screen() {
    local hook
    for hook in "${exit_hooks[@]}"; do eval "$hook" || true; done
    # The session ends with its last program; Wine's desktop must not outlive this display.
    timeout "$hang_limit" "$here/wine-run" --prefixes "$prefixes" wineserver -w 2>/dev/null ||
        "$here/wine-run" --prefixes "$prefixes" wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap end_screen EXIT
fail() { echo "$test_name: FAILED: $*" >&2; exit 1; }
in_wine() { "$here/wine-run" --prefixes "$prefixes" "$@"; }

# Every wait is for a state (a window shown or gone, a file, a program's end) under one limit.
source "$here/../wait-for.sh"

# The programs read no Qt settings from the environment; none from the calling shell may leak in.
unset $(compgen -e | grep '^QT_' || true)

# A free display: Xvfb picks it and tells its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
