// The set-up the benchmarks on the program's main window share: the offscreen platform unless
// another is set, a fresh temporary folder as the current directory (the window reads and writes
// its colour file there), the application, Google Benchmark's own arguments, and the main window
// shown as the program starts.
#pragma once

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/host_files.h"
#include "gui/main_window.h"
#include "platform/application.h"

// Shows the main window and hands it to `run`, which registers its benchmarks and runs them;
// `run` returns false when its own set-up failed. The window and whatever `run` makes are gone
// before the application. Returns main's exit code: 1 when a window did not come on the screen.
inline int runOnMainWindow(int argc, char** argv, const std::function<bool(MainWindow&)>& run) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        MainWindow window(systemHostFiles());
        window.showFirstTime();
        if (!QTest::qWaitForWindowExposed(&window)) return 1;
        if (!run(window)) return 1;
    }
    benchmark::Shutdown();
    return 0;
}
