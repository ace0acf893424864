#include "program.h"

#include <memory>

#include "application.h"
#include "colour_settings.h"
#include "colours_window.h"
#include "main_window.h"

void ConnectWindows(TForm1& main, TForm2& colours) {
    QObject::connect(&colours, &TForm2::dismissed, &main, [&main] {
        main.show();
        ApplyGridColour();
    });
}

int RunProgram(int& argc, char** argv, const std::function<void(QWidget*)>& onShown) {
    TApplication app(argc, argv);
    auto form1 = std::make_unique<TForm1>();
    auto form2 = std::make_unique<TForm2>();
    ConnectWindows(*form1, *form2);
    form1->ShowFirstTime();
    if (onShown) onShown(form1.get());
    app.exec();
    return 0;
}
