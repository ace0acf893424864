// Latency of a left press on a data cell, through the grid check and the repaint of the grid,
// against one repaint of a naive grid widget of the same cells that lays out every text on
// every paint (naive_grid.h); and the grid's own repaint alone. Runs on whatever Qt platform is
// set (offscreen by default, so it needs no display).
#include <benchmark/benchmark.h>

#include <QTest>

#include "gui/main_window.h"
#include "main_window_bench.h"
#include "naive_grid.h"
#include "platform/string_grid.h"
#include "user_input.h"

namespace {

// Alternates between two cells, so that every press selects a cell, checks the whole grid and
// rewrites it, and the repaint shows the result.
void clickAndRepaint(benchmark::State& state, StringGrid* grid) {
    int col = 1;
    for (auto _ : state) {
        col = col == 5 ? 6 : 5;
        if (!pressGridCell(grid, col, 2)) {
            state.SkipWithError("the data cell is out of view");
            break;
        }
        grid->viewport()->repaint();
    }
}

void repaint(benchmark::State& state, QWidget* widget) {
    for (auto _ : state) widget->repaint();
}

}  // namespace

int main(int argc, char** argv) {
    return runOnMainWindow(argc, argv, [](MainWindow& window) {
        StringGrid* grid = window.grid();
        NaiveGrid naive(*grid);
        naive.show();
        if (!QTest::qWaitForWindowExposed(&naive)) return false;

        benchmark::RegisterBenchmark("Ours/ClickAndRepaint/DataCell", clickAndRepaint, grid)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Std/Repaint/NaiveGrid", repaint, &naive)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Bare/Repaint/Grid", repaint, grid->viewport())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks();
        return true;
    });
}
