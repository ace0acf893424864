// Latency of a left press on a data cell, through the grid check and the repaint of the grid,
// against a bare repaint of the same grid. Runs on whatever Qt platform is set (offscreen by
// default, so it needs no display).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "application.h"
#include "main_window.h"
#include "string_grid.h"
#include "user_input.h"

namespace {

TForm1* Window() {
    static std::unique_ptr<TForm1> window = [] {
        auto made = std::make_unique<TForm1>();
        made->ShowFirstTime();
        (void)QTest::qWaitForWindowExposed(made.get());
        return made;
    }();
    return window.get();
}

// Alternates between two cells, so that every press selects a cell, checks the whole grid and
// rewrites it, and the repaint shows the result.
void Ours_Click_DataCell(benchmark::State& state) {
    StringGrid* grid = Window()->Grid();
    int col = 1;
    for (auto _ : state) {
        col = col == 5 ? 6 : 5;
        if (!PressCell(grid, col, 2)) {
            state.SkipWithError("the data cell is out of view");
            break;
        }
        grid->viewport()->repaint();
    }
}

void Bare_Repaint_Grid(benchmark::State& state) {
    StringGrid* grid = Window()->Grid();
    for (auto _ : state) grid->viewport()->repaint();
}

}  // namespace

BENCHMARK(Ours_Click_DataCell)->Name("Ours/ClickAndRepaint/DataCell")->Unit(benchmark::kMicrosecond);
BENCHMARK(Bare_Repaint_Grid)->Name("Bare/Repaint/Grid")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir folder;  // the window reads and writes its colour file here
    QDir::setCurrent(folder.path());
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
