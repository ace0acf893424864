// Starts the real program with the command line it is given, as a file manager or a terminal
// starts it, and prints what the window shows once the file named there has been read: the
// first hour's counts ("hour 1: <cars> <people>"), or the text of the box that said why it could
// not be read ("box: <text>"). Then it ends the program.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "gui/main_window.h"
#include "gui/program.h"
#include "platform/string_grid.h"

int main(int argc, char** argv) {
    return runProgram(argc, argv, [](QWidget* shown) {
        auto* window = static_cast<MainWindow*>(shown);
        auto* look = new QTimer(window);
        QObject::connect(look, &QTimer::timeout, window, [window, look] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                std::printf("box: %s\n", qPrintable(box->text()));
                look->stop();
                box->reject();
                QCoreApplication::exit(0);
            } else if (!window->state().simulationFileName.empty()) {
                std::printf("hour 1: %s %s\n", qPrintable(window->grid()->cellString(1, 1)),
                            qPrintable(window->grid()->cellString(1, 2)));
                look->stop();
                QCoreApplication::exit(0);
            }
            std::fflush(stdout);
        });
        look->start(5);
    });
}
