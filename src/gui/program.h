// The program's start-up and event loop.
#pragma once

#include <functional>

class QWidget;
class TForm1;
class TForm2;

// Creates the application, the main window (which reads its colours) and the hidden Colours
// window, shows the main window centred and runs the event loop. Always gives exit code 0.
// `onShown` runs once the main window was shown (the start-up benchmark hooks in here).
int RunProgram(int& argc, char** argv, const std::function<void(QWidget*)>& onShown = {});

// Joins the two windows: the main window's Colours item opens the Colours window on the main
// window's colour slots, and when Ok or Cancel has hidden the Colours window, the main window is
// shown again and the grid takes slot 1's colour.
void ConnectWindows(TForm1& main, TForm2& colours);
