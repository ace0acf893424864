#include "cli/stop_signals.h"

#include <csignal>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t writing = 0;

constexpr char kStoppedBeforeWriting[] =
    "traffic-counts-cli: import: stopped; nothing was written\n";

// Only async-signal-safe calls here: write and _Exit.
extern "C" void stop(int signal) {
    if (!writing) {
#ifdef _WIN32
        (void)::_write(2, kStoppedBeforeWriting, sizeof kStoppedBeforeWriting - 1);
#else
        (void)!::write(STDERR_FILENO, kStoppedBeforeWriting, sizeof kStoppedBeforeWriting - 1);
#endif
        std::_Exit(128 + signal);
    }
    received = signal;
}

constexpr int kSignals[] = {SIGINT, SIGTERM};

#ifdef _WIN32
using Handler = void (*)(int);
Handler previous[2];

void catchSignals() {
    for (int i = 0; i < 2; ++i) previous[i] = std::signal(kSignals[i], stop);
}

void release() {
    for (int i = 0; i < 2; ++i) std::signal(kSignals[i], previous[i]);
}
#else
struct sigaction previous[2];

void catchSignals() {
    struct sigaction action {};
    action.sa_handler = stop;
    sigemptyset(&action.sa_mask);
    // Calls interrupted by it go on: the file being written is finished.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &action, &previous[i]);
}

void release() {
    for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
}
#endif

}  // namespace

StopSignals::StopSignals() {
    received = 0;
    writing = 0;
    catchSignals();
}

StopSignals::~StopSignals() {
    release();
    writing = 0;
}

void StopSignals::writingBegins() { writing = 1; }

int StopSignals::receivedSignal() const { return received; }
