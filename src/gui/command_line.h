// The program's command line: `traffic-counts [FILE]`, `--help` and `--version`. It is read
// before the application object exists, so that help, the version and a wrong option are
// printed without a display and without opening a window.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct StartRequest {
    // Set when the program ends at once: 0 after help or the version, 2 after a wrong command line.
    std::optional<int> ExitCode;
    QString Output;  // for standard output
    QString Errors;  // for standard error
    // The simulation file to load once the window is shown; empty for none.
    QString File;
};

// `arguments` as QCoreApplication::arguments() gives them, the program's own name first.
StartRequest ReadCommandLine(const QStringList& arguments);

// The arguments as text, before the application object exists to decode them.
QStringList ArgumentsOf(int argc, char** argv);

// Prints the request's texts on standard output and standard error (on Windows, whose window
// programs have no console of their own, on the console of the command that started it).
void PrintStartTexts(const StartRequest& request);
