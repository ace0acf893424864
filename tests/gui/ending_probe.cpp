// Starts the real program and ends it the way the first argument says, as a user would:
// "exit" clicks the Exit item of the menu bar, "close" closes the main window.
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "gui/program.h"

int main(int argc, char** argv) {
    const bool byExit = argc > 1 && std::strcmp(argv[1], "exit") == 0;
    // The program itself is started without arguments: its argument would be a file to load.
    int programArgc = 1;
    const int code = runProgram(programArgc, argv, [byExit](QWidget* shown) {
        QTimer::singleShot(50, shown, [shown, byExit] {
            auto* window = static_cast<QMainWindow*>(shown);
            if (!byExit) {
                window->close();
                return;
            }
            QMenuBar* bar = window->menuBar();
            for (QAction* item : bar->actions()) {
                if (item->objectName() == "Exit1") {
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
                }
            }
        });
    });
    std::printf("ended by %s\n", byExit ? "exit" : "close");
    return code;
}
