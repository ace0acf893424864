// The program's start-up and event loop.
#pragma once

#include <functional>

class QWidget;

// Creates the application, the main window (which reads its colours) and the hidden Colours
// window, shows the main window centred and runs the event loop. Always gives exit code 0.
// `onShown` runs once the main window was shown (the start-up benchmark hooks in here).
int RunProgram(int& argc, char** argv, const std::function<void(QWidget*)>& onShown = {});
