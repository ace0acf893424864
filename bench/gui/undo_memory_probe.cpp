// The memory the undo history holds, in a timed run outside the test suite: the main window as
// the program starts, then PASTES pastes (100 unless given) of a one-line text of MIB MiB (10
// unless given) into the first cell, each text another one, as pasting documents by mistake one
// after another would. Prints the resident memory at the start and after the pastes, its peak,
// and the steps the history keeps.
//
//   undo_memory_probe [PASTES [MIB [heap]]]
#include <malloc.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/host_files.h"
#include "gui/main_window.h"
#include "gui/program.h"
#include "platform/application.h"
#include "platform/string_grid.h"
#include "user_input.h"

namespace {

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in MiB.
double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024;
    }
    return -1;
}

// The bytes the program's allocations hold now, in MiB: what is left of the resident memory is
// freed memory the allocator keeps for later, and the program's code and fixed data.
double allocatedMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
    const int pastes = argc > 1 ? std::atoi(argv[1]) : 100;
    const int mib = argc > 2 ? std::atoi(argv[2]) : 10;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // As the program starts; "heap" leaves the allocator as it is, to show what that changes.
    if (argc <= 3 || std::string(argv[3]) != "heap") returnLargeBlocksToTheSystem();
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    Application app(argc, argv);
    MainWindow window(systemHostFiles());
    window.showFirstTime();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    StringGrid* grid = window.grid();
    const auto* history = window.findChild<QUndoStack*>("countHistory");
    QCoreApplication::processEvents();

    const double start = statusMiB("VmRSS:");
    const double allocatedAtStart = allocatedMiB();
    const qsizetype length = qsizetype{mib} << 20;
    for (int paste = 0; paste < pastes; ++paste) {
        QGuiApplication::clipboard()->setText(QString(length, QChar(u'a' + paste % 26)));
        grid->setCurrentCell(1, 1);
        pressKey(grid, Qt::Key_V, Qt::ControlModifier);
        if (grid->cellString(1, 1).size() != length) {
            std::fprintf(stderr, "paste %d did not land in the cell\n", paste + 1);
            return 1;
        }
    }
    QGuiApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    const double end = statusMiB("VmRSS:");
    std::printf(
        "%d pastes of %d MiB: resident %.0f MiB at the start, %.0f MiB after (%+.0f MiB), "
        "peak %.0f MiB; allocated %+.0f MiB; %d steps kept\n",
        pastes, mib, start, end, end - start, statusMiB("VmHWM:"),
        allocatedMiB() - allocatedAtStart, history->count());
    return 0;
}
