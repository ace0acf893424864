# Sourced by the packaging checks: their one wait and its limit. A wait is for a state (a window
# shown, a file written, a program ended), never for a time; its limit only catches a hang and
# is far above any honest wait on a loaded machine, Wine's first start on a machine included
# (it makes its prefix template then).
hang_limit=300

# wait_for COMMAND [ARGUMENTS]: runs the command until it succeeds; false when it still fails
# after hang_limit seconds.
wait_for() {
    local deadline=$((SECONDS + hang_limit))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
