#!/usr/bin/env bash
# A count's way from the keyboard to the file, counted: builds the main window test with every
# function of src/ traced (GCC's -finstrument-functions), runs its case that types 42 into a cell
# and saves without clicking elsewhere, and counts the files and the calls between layers from the
# first key press to the end of Save (count_calls.py says exactly what counts).
#
#   bench/layers/run.sh [BUILD_DIR]     (default: build-layers; JOBS=3 jobs)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-layers}
traced="-finstrument-functions"
traced+=" -finstrument-functions-exclude-file-list=/usr/,tests/,bench/,moc_,mocs_compilation,qrc_,.h"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAFFIC_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=$traced" >/dev/null
cmake --build "$build" -j "${JOBS:-3}" --target main_window_test >/dev/null
cc -O2 -shared -fPIC "$here/call_trace.c" -o "$build/libcall_trace.so" -ldl
TRACE_FILE="$build/calls.bin" LD_PRELOAD="$build/libcall_trace.so" QT_QPA_PLATFORM=offscreen \
    "$build/tests/gui/main_window_test" typedNumberIsSavedWithoutClickingElsewhere >/dev/null
python3 "$here/count_calls.py" "$build/tests/gui/main_window_test" "$build/calls.bin" \
    StringGrid::keyPressEvent SaveDay
