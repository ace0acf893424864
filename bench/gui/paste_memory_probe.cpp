// The memory a document pasted into a cell by mistake takes, in a timed run outside the test
// suite: the main window as the program starts, one paste of a one-line text of MIB MiB (100
// unless given) into the first cell, and the clipboard cleared. Prints the resident memory at the
// start and after the paste, and what it grew by against the text's size in UTF-8, which is what
// the day holds. Its twin ("qt") does the same with plain Qt: a QTableWidget of the grid's 24 x 2
// data cells, the clipboard's text set into its first item, as a paste into it would. Both run
// with the program's allocator setting (returnLargeBlocksToTheSystem), each in a process of its
// own.
//
//   paste_memory_probe [ours|qt] [MIB]
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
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

// A line of /proc/self/status ("VmRSS:") in MiB.
double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024;
    }
    return -1;
}

// The resident memory before and after the paste, in MiB.
struct Probe {
    double start = 0;
    double after = 0;
};

void report(const char* what, const Probe& probe, qsizetype utf8Bytes) {
    const double text = static_cast<double>(utf8Bytes) / (1 << 20);
    std::printf(
        "%s: resident %.0f MiB at the start, %.0f MiB after the paste (%+.0f MiB), %.2f "
        "times the text's %.0f MiB in UTF-8\n",
        what, probe.start, probe.after, probe.after - probe.start,
        (probe.after - probe.start) / text, text);
}

}  // namespace

int main(int argc, char** argv) {
    const bool qt = argc > 1 && std::string(argv[1]) == "qt";
    const int mib = argc > 2 ? std::atoi(argv[2]) : 100;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    returnLargeBlocksToTheSystem();
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    Application app(argc, argv);
    const qsizetype length = qsizetype{mib} << 20;
    Probe probe;
    if (qt) {
        QTableWidget table(2, 24);
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 24; ++col) table.setItem(row, col, new QTableWidgetItem("0"));
        }
        table.show();
        if (!QTest::qWaitForWindowExposed(&table)) return 1;
        QCoreApplication::processEvents();
        probe.start = statusMiB("VmRSS:");
        QGuiApplication::clipboard()->setText(QString(length, QChar(u'a')));
        table.item(0, 0)->setText(QGuiApplication::clipboard()->text());
        table.viewport()->repaint();
        QGuiApplication::clipboard()->clear();
        QCoreApplication::processEvents();
        probe.after = statusMiB("VmRSS:");
        if (table.item(0, 0)->text().size() != length) return 1;
        report("plain Qt table", probe, length);
        return 0;
    }
    MainWindow window(systemHostFiles());
    window.showFirstTime();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    StringGrid* grid = window.grid();
    QCoreApplication::processEvents();
    probe.start = statusMiB("VmRSS:");
    QGuiApplication::clipboard()->setText(QString(length, QChar(u'a')));
    grid->setCurrentCell(1, 1);
    pressKey(grid, Qt::Key_V, Qt::ControlModifier);
    grid->viewport()->repaint();
    QGuiApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    probe.after = statusMiB("VmRSS:");
    const std::string& held = window.state().day.text({1, SeriesId::Cars});
    if (static_cast<qsizetype>(held.size()) != length) return 1;
    report("ours", probe, static_cast<qsizetype>(held.size()));
    return 0;
}
