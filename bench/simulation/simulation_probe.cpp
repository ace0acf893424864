// The program's main window with the window "Simulation" playing, for two timed runs outside
// the test suite:
//   simulation_probe cpu SECONDS   the processor time of the whole process while the day plays
//                                  at the default speed for SECONDS, then for SECONDS with the
//                                  window closed (idle); counts of 2^31 - 1 in every hour
//   simulation_probe grab FILE     a picture of the window at 9:43 of an ordinary day, people
//                                  on the crossing and cars waiting for them
#include <sys/resource.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/counts_table.h"
#include "core/day_playback.h"
#include "core/host_files.h"
#include "gui/main_window.h"
#include "gui/simulation_window.h"
#include "platform/application.h"

namespace {

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Waits `seconds` of real time in the event loop; gives the processor time spent meanwhile.
double processorSecondsOver(double seconds) {
    const double before = processorSeconds();
    QTimer::singleShot(std::chrono::milliseconds(static_cast<int>(seconds * 1000)),
                       [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    return processorSeconds() - before;
}

void runSimulation(MainWindow& window) { window.findChild<QAction*>("RunSimulation1")->trigger(); }

int measureProcessor(MainWindow& window, double seconds) {
    for (int h = 1; h <= kHours; ++h) {
        window.state().day.table[h].cars = std::numeric_limits<std::int32_t>::max();
        window.state().day.table[h].people = std::numeric_limits<std::int32_t>::max();
    }
    showTable(window.state().day, ChangeKind::Load);
    runSimulation(window);
    const double playing = processorSecondsOver(seconds);
    const std::int64_t played = window.simulation()->clock().dayMillis();
    window.simulation()->close();
    const double idle = processorSecondsOver(seconds);
    std::printf("playing %.1f s (%.2f day hours): processor %.3f s = %.1f%%\n", seconds,
                static_cast<double>(played) / kHourMillis, playing, 100 * playing / seconds);
    std::printf("closed  %.1f s: processor %.3f s = %.2f%%\n", seconds, idle, 100 * idle / seconds);
    return 0;
}

int grab(MainWindow& window, const char* file) {
    constexpr std::array<int, kHours> cars = {12,  8,   5,   4,   6,   20,  85,  240,
                                              310, 180, 140, 150, 170, 160, 165, 210,
                                              290, 330, 220, 130, 90,  60,  40,  25};
    constexpr std::array<int, kHours> people = {2,  1,  0,  0,  1,  5,  25, 60, 80, 45, 40, 70,
                                                95, 75, 50, 55, 85, 90, 60, 35, 20, 12, 6,  3};
    for (int h = 1; h <= kHours; ++h) {
        window.state().day.table[h].cars = cars[h - 1];
        window.state().day.table[h].people = people[h - 1];
    }
    window.state().colours[1] = 0xE8F0F0;  // pale stone
    window.state().colours[2] = 0x3030C8;  // red
    window.state().colours[3] = 0xB45A1E;  // blue
    showTable(window.state().day, ChangeKind::Load);
    runSimulation(window);
    SimulationWindow& simulation = *window.simulation();
    // 9:43, paused.
    simulation.onPausePlay();
    simulation.seekTo(9 * kHourMillis + 43 * 60'000);
    QTimer::singleShot(300, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    return simulation.grab().save(file) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s cpu SECONDS | grab FILE\n", argv[0]);
        return 2;
    }
    Application app(argc, argv);
    const QString out = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2]));
    // The colour settings file is read and, if missing, written in the current directory.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    MainWindow window(systemHostFiles());
    window.showFirstTime();
    if (std::strcmp(argv[1], "cpu") == 0) return measureProcessor(window, std::atof(argv[2]));
    return grab(window, out.toLocal8Bit().constData());
}
