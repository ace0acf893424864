#include "program.h"

#include <memory>

#include "application.h"
#include "colour_settings.h"
#include "colours_window.h"
#include "host_files.h"
#include "main_window.h"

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
