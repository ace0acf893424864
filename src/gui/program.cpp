#include "gui/program.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QTimer>
#include <memory>

#include "core/host_files.h"
#include "core/program_arguments.h"
#include "gui/colours_window.h"
#include "gui/command_line.h"
#include "gui/main_window.h"
#include "platform/application.h"
#include "platform/languages.h"

void connectWindows(MainWindow& main, ColoursWindow& colours) {
    QObject::connect(&main, &MainWindow::coloursRequested, &colours,
                     [&main, &colours] { colours.open(main.state().colours); });
    QObject::connect(&colours, &ColoursWindow::dismissed, &main, [&main] {
        main.show();
        main.applyGridColour();
    });
}

void openAtStart(MainWindow& main, const std::string& fileName) {
    if (fileName.empty()) return;
    QTimer::singleShot(0, &main,
                       [&main, fileName] { Application::guard([&] { main.loadFile(fileName); }); });
}

// glibc maps a large block on its own only while it is larger than a threshold that grows, up to
// 32 MiB, with every such block freed; below it, freed blocks stay in the heap, which gives the
// system back only its end. A fixed threshold keeps every large block mapped.
void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

int runProgram(int& argc, char** argv, const std::function<void(QWidget*)>& onShown) {
    returnLargeBlocksToTheSystem();
    const StartRequest request = readCommandLine(programArguments(argc, argv));
    if (request.exitCode) {
        printStartTexts(request);
        return *request.exitCode;
    }
    Application app(argc, argv);
    useSystemLanguage();
    auto mainWindow = std::make_unique<MainWindow>(systemHostFiles());
    auto coloursWindow = std::make_unique<ColoursWindow>();
    connectWindows(*mainWindow, *coloursWindow);
    mainWindow->showFirstTime();
    if (onShown) onShown(mainWindow.get());
    openAtStart(*mainWindow, request.file);
    app.exec();
    return 0;
}
