// The real program's start-up with the first-paint probe attached, for the start-up benchmark.
// The shipped program reads no environment; this launcher is the only one that watches.
#include <QWidget>

#include "first_paint_probe.h"
#include "gui/program.h"

int main(int argc, char** argv) {
    return runProgram(argc, argv,
                      [](QWidget* shown) { FirstPaintProbe::watchIfRequested(*shown); });
}
