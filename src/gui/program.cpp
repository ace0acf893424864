#include "gui/program.h"

#include <QTimer>
#include <memory>

#include "core/colour_settings.h"
#include "core/host_files.h"
#include "gui/colours_window.h"
#include "gui/command_line.h"
#include "gui/main_window.h"
#include "platform/application.h"

void ConnectWindows(TForm1& main, TForm2& colours) {
    QObject::connect(&main, &TForm1::coloursRequested, &colours,
                     [&main, &colours] { colours.Open(main.State().Colours); });
    QObject::connect(&colours, &TForm2::dismissed, &main, [&main] {
        main.show();
        ApplyGridColour(main.State());
    });
}

void OpenAtStart(TForm1& main, const QString& fileName) {
    if (fileName.isEmpty()) return;
    QTimer::singleShot(
        0, &main, [&main, fileName] { TApplication::Guard([&] { main.LoadFile(fileName); }); });
}

int RunProgram(int& argc, char** argv, const std::function<void(QWidget*)>& onShown) {
    if (const StartRequest request = ReadCommandLine(ArgumentsOf(argc, argv)); request.ExitCode) {
        PrintStartTexts(request);
        return *request.ExitCode;
    }
    TApplication app(argc, argv);
    auto Form1 = std::make_unique<TForm1>(SystemHostFiles());
    auto Form2 = std::make_unique<TForm2>();
    ConnectWindows(*Form1, *Form2);
    Form1->ShowFirstTime();
    if (onShown) onShown(Form1.get());
    // Read again from the application, which has the names exactly as given (on Windows too).
    OpenAtStart(*Form1, ReadCommandLine(QCoreApplication::arguments()).File);
    app.exec();
    return 0;
}
