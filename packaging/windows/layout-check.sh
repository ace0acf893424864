#!/usr/bin/env bash
# The smoke test's look at the program's layout under Wine, at each screen density given (dots
# per inch, 96 first). At each, the layout probe (the program itself, reporting what it shows)
# starts in a Wine session of its own whose screen has that density; the user types 999 into the
# first hour's Cars cell and -99 into its People cell, moving on with Down and Up, and chooses
# Exit, all through the keyboard. Then every count in view must be drawn whole at the font's size
# (no "..."), a tooltip's text must stand out from its background, the font must come out at its
# designed metrics at 96 dpi (text 13 pixels high, "999" 18 pixels wide), and the main window must
# be as many times larger than at 96 dpi as the screen's density is (within 5%).
# Usage: layout-check.sh path/to/layout_probe.exe FOLDER DPI...
# DISPLAY is the calling test's screen; FOLDER holds the build folder's Wine prefixes, and each
# density gets a prefix of its own there ("wine-prefix-screen-DPI"), whose session ends with it.
set -euo pipefail

probe="$(realpath "$1")"
# The probe runs in a folder of its own: the prefixes' folder is named from anywhere.
prefixes="$2"
shift 2
test_name="layout check"
source "$(dirname "$0")/wine-screen.sh"

# Whether $1 lies within 5% of $2.
near() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= 0.95 * b && a <= 1.05 * b) }'; }

# Runs the probe at a density, as a user would; leaves its report in $work/report-DPI and the
# main window's size on the screen, in pixels and frame included, as the probe measured it when
# Exit was chosen, in $width and $height.
run_at() {
    local dpi=$1
    use_prefix "wine-prefix-screen-$dpi"
    in_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1 || fail "could not set the screen to $dpi dpi"
    mkdir "$work/run-$dpi"
    start_program "$work/run-$dpi" "$probe" >"$work/report-$dpi" 2>"$work/wine-$dpi.log"
    wait_for shown '^Main$' || fail "no window \"Main\" within $hang_limit s at $dpi dpi"
    # The grid's first cell is the current one.
    give_keyboard
    send_keys "$main_window" 9 9 9 Down minus 9 9 Up
    exit_program
    # Windows ends the report's lines with CR LF.
    tr -d '\r' <"$work/report-$dpi" >"$work/report"
    mv "$work/report" "$work/report-$dpi"
    sed "s/^/layout check: $dpi dpi: /" "$work/report-$dpi"
    ! grep -q '^FAIL' "$work/report-$dpi" || fail "at $dpi dpi: $(grep '^FAIL' "$work/report-$dpi")"
    grep -q '^cell: "999" and "-99" in hour 1' "$work/report-$dpi" ||
        fail "at $dpi dpi the typed counts did not reach the grid"
    grep -Eq '^counts drawn whole: ([0-9]+) of \1$' "$work/report-$dpi" ||
        fail "at $dpi dpi not every count was checked"
    width=""
    height=""
    read -r width height < <(sed -n 's/^window: \([0-9]*\) x \([0-9]*\) pixels$/\1 \2/p' \
        "$work/report-$dpi") || true
    [ -n "$height" ] || fail "at $dpi dpi the probe told no window size"
}

designed_width=""
designed_height=""
for dpi in "$@"; do
    run_at "$dpi"
    if [ "$dpi" = 96 ]; then
        grep -q '^font: .*, text height 13, "999" 18 px$' "$work/report-96" ||
            fail "the font's metrics at 96 dpi are not the designed ones"
        designed_width=$width
        designed_height=$height
        continue
    fi
    [ -n "$designed_width" ] || fail "96 dpi must come first"
    factor="$(awk -v d="$dpi" 'BEGIN { print d / 96 }')"
    near "$width" "$(awk -v w="$designed_width" -v f="$factor" 'BEGIN { print w * f }')" &&
        near "$height" "$(awk -v h="$designed_height" -v f="$factor" 'BEGIN { print h * f }')" ||
        fail "at $dpi dpi the main window is ${width} x ${height}, not $factor times ${designed_width} x ${designed_height}"
    echo "layout check: at $dpi dpi the main window is ${width} x ${height}, $factor times its size at 96 dpi"
done
echo "layout check: every count drawn whole at $* dpi"
