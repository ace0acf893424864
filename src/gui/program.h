// The program's start-up and event loop.
#pragma once

#include <functional>
#include <string>

class QWidget;
class MainWindow;
class ColoursWindow;

// Reads the command line (command_line.h): help, the version or a wrong command line are printed
// and end the program at once, before any window exists. Otherwise creates the application,
// takes the system's language (languages.h), the main window (which reads its colours) and the
// hidden Colours window, shows the main window centred, loads the file the command line names and
// runs the event loop, which ends with exit code 0. `onShown` runs once the main window was shown,
// before that file is loaded (the start-up benchmark hooks in here).
int runProgram(int& argc, char** argv, const std::function<void(QWidget*)>& onShown = {});

// Every block of 1 MiB or more (the texts of a document pasted by mistake) is mapped from the
// system on its own and goes back to it once freed, so that the memory of the texts the undo
// history drops leaves the process with them. runProgram does this first.
void returnLargeBlocksToTheSystem();

// Loads the file into the shown window as Load does after its dialog, from the event loop, so
// that a box for a file that cannot be read appears over the window. The name is in the host file
// calls' form, as the command line gave it; an empty name loads nothing.
void openAtStart(MainWindow& main, const std::string& fileName);

// Joins the two windows: the main window's Colours item opens the Colours window on the main
// window's colour slots, and when Ok or Cancel has hidden the Colours window, the main window is
// shown again and the grid takes slot 1's colour.
void connectWindows(MainWindow& main, ColoursWindow& colours);
