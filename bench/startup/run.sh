#!/usr/bin/env bash
# Start-up benchmark: time from process start to the first paint of the main window, and peak
# memory, for the program's own start-up (traffic_counts_probe) against a bare Qt program with
# a 25 x 3 grid of plain widgets.
#
#   bench/startup/run.sh [BUILD_DIR]     (default: build; the program must be built there)
#   RUNS=20            runs of each program, interleaved
#   PLATFORM=xcb       under a private Xvfb server (default), or PLATFORM=offscreen
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${RUNS:-20}
platform=${PLATFORM:-xcb}
program="$build/bench/traffic_counts_probe"
baseline_build="$build/bench-startup"

[ -x "$program" ] || { echo "no $program: build the program first" >&2; exit 1; }
cmake -S "$here" -B "$baseline_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$baseline_build" -j 4 >/dev/null
baseline="$baseline_build/bare_grid_window"

workdir=$(mktemp -d)   # traffic-counts creates CarData.Ini in its current directory
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$workdir"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=$platform
if [ "$platform" = xcb ]; then
    # Xvfb picks a free display and writes its number once it takes connections.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$workdir/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    until [ -s "$workdir/display" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
        sleep 0.05
    done
    export DISPLAY=":$(cat "$workdir/display")"
    rm "$workdir/display"
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$workdir}

python3 "$here/measure.py" --runs "$runs" --cwd "$workdir" "$program" "$baseline"
