// One frame of the window "Simulation" at the busiest hour of a day of 2^31 - 1 counts in every
// hour: the playback model alone (which shapes are where, the tallies), and the whole frame
// (model, labels, chart mark and the repaint of what moved) against the same frame repainting
// the whole window, as a plain widget that paints everything on each frame would. Each frame
// moves the day on by one frame's worth at the default speed (1/60 s of real time = 30 s of
// the day). Runs on whatever Qt platform is set (offscreen by default).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/counts_table.h"
#include "core/day_playback.h"
#include "gui/main_window.h"
#include "gui/simulation_window.h"
#include "main_window_bench.h"

namespace {

constexpr std::int64_t kFrameDayMillis = PlaybackClock::kDayMillisPerSecond / 60;
// Hour 12, where the shapes of hour 11 are still crossing as hour 12's come in.
constexpr std::int64_t kBusyStart = 11 * kHourMillis;

HourTable busiestDay() {
    HourTable table;
    for (int h = 1; h <= kHours; ++h) {
        table[h].cars = std::numeric_limits<std::int32_t>::max();
        table[h].people = std::numeric_limits<std::int32_t>::max();
    }
    return table;
}

// The moments of successive frames through the first half of hour 12, round and round.
class FrameMoments {
public:
    std::int64_t next() {
        now_ += kFrameDayMillis;
        if (now_ > kBusyStart + kHourMillis / 2) now_ = kBusyStart;
        return now_;
    }

private:
    std::int64_t now_ = kBusyStart;
};

void model(benchmark::State& state) {
    const DayPlayback playback(busiestDay());
    std::vector<ShapeOnStreet> shapes;
    FrameMoments moments;
    std::size_t most = 0;
    for (auto _ : state) {
        const std::int64_t now = moments.next();
        playback.shapesAt(now, shapes);
        benchmark::DoNotOptimize(playback.talliesAt(now));
        most = std::max(most, shapes.size());
    }
    state.counters["shapes"] = static_cast<double>(most);
}

void frame(benchmark::State& state, SimulationWindow* window, bool wholeWindow) {
    FrameMoments moments;
    for (auto _ : state) {
        window->seekTo(moments.next());
        if (wholeWindow) window->update();
        QCoreApplication::processEvents();  // the repaint, and its flush to the screen
    }
}

}  // namespace

int main(int argc, char** argv) {
    return runOnMainWindow(argc, argv, [](MainWindow& window) {
        window.state().day.table = busiestDay();
        showTable(window.state().day, ChangeKind::Load);
        window.findChild<QAction*>("RunSimulation1")->trigger();
        SimulationWindow* simulation = window.simulation();
        if (!simulation || !QTest::qWaitForWindowExposed(simulation)) return false;
        simulation->onPausePlay();  // frames come from the benchmark, not the timer

        benchmark::RegisterBenchmark("Ours/SimulationModel/BusiestHour", model)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Ours/SimulationFrame/WhatMoved", frame, simulation, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Std/SimulationFrame/WholeWindow", frame, simulation, true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks();
        return true;
    });
}
