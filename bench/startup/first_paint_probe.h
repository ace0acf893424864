// Start-up probe for the start-up benchmark. When the environment holds
// TRAFFIC_EXIT_ON_FIRST_PAINT=1, the first time the watched window has been painted the program
// prints one line "first-paint-ns <N>" (N: CLOCK_MONOTONIC in nanoseconds, the clock the
// benchmark's launcher reads before it starts the process) and leaves the event loop with exit
// code 0. Without the variable it does nothing.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

    // Watches `window` when the benchmark asked for it; the probe is owned by the window.
    static void watchIfRequested(QWidget& window) {
        const char* flag = std::getenv("TRAFFIC_EXIT_ON_FIRST_PAINT");
        if (flag && std::strcmp(flag, "1") == 0)
            window.installEventFilter(new FirstPaintProbe(&window));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Reported from the event loop, once the painted frame has been handed to the
            // window system, not while the window is still drawing.
            QTimer::singleShot(0, this, &FirstPaintProbe::reportAndQuit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void reportAndQuit() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        std::printf("first-paint-ns %lld\n", ns);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    bool seen_ = false;
};
