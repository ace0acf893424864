#include "gui/program.h"

#include <memory>

#include "core/colour_settings.h"
#include "core/host_files.h"
#include "gui/colours_window.h"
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

int RunProgram(int& argc, char** argv, const std::function<void(QWidget*)>& onShown) {
    TApplication app(argc, argv);
    auto Form1 = std::make_unique<TForm1>(SystemHostFiles());
    auto Form2 = std::make_unique<TForm2>();
    ConnectWindows(*Form1, *Form2);
    Form1->ShowFirstTime();
    if (onShown) onShown(Form1.get());
    app.exec();
    return 0;
}
