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

void ConnectWindows(MainWindow& main, ColoursWindow& colours) {
    QObject::connect(&main, &MainWindow::coloursRequested, &colours,
                     [&main, &colours] { colours.open(main.state().Colours); });
    QObject::connect(&colours, &ColoursWindow::dismissed, &main, [&main] {
        main.show();
        main.applyGridColour();
    });
}

void OpenAtStart(MainWindow& main, const std::string& fileName) {
    if (fileName.empty()) return;
    QTimer::singleShot(0, &main,
                       [&main, fileName] { Application::guard([&] { main.loadFile(fileName); }); });
}

// glibc maps a large block on its own only while it is larger than a threshold that grows, up to
// 32 MiB, with every such block freed; below it, freed blocks stay in the heap, which gives the
// system back only its end. A fixed threshold keeps every large block mapped.
void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

int RunProgram(int& argc, char** argv, const std::function<void(QWidget*)>& onShown) {
    ReturnLargeBlocksToTheSystem();
    const StartRequest request = ReadCommandLine(ProgramArguments(argc, argv));
    if (request.ExitCode) {
        PrintStartTexts(request);
        return *request.ExitCode;
    }
    Application app(argc, argv);
    UseSystemLanguage();
    auto Form1 = std::make_unique<MainWindow>(SystemHostFiles());
    auto Form2 = std::make_unique<ColoursWindow>();
    ConnectWindows(*Form1, *Form2);
    Form1->showFirstTime();
    if (onShown) onShown(Form1.get());
    OpenAtStart(*Form1, request.File);
    app.exec();
    return 0;
}
