// The program's command line: `traffic-counts [FILE]`, `--help` and `--version`. It is read
// before the application object exists, so that help, the version and a wrong option are
// printed without a display and without opening a window.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

struct StartRequest {
    // Set when the program ends at once: 0 after help or the version, 2 after a wrong command line.
    std::optional<int> exitCode;
    QString output;  // for standard output
    QString errors;  // for standard error
    // The simulation file to load once the window is shown, its name exactly as the system gave
    // it (the host file calls' form, which holds any name a file system holds, UTF-8 or not);
    // empty for none.
    std::string file;
};

// `arguments` as programArguments gives them (core/program_arguments.h), the program's own name
// first. They are read as text for the options and the messages; the file's name is taken as it
// is, since a name that is no valid text (bytes that are not UTF-8) would not survive the trip.
StartRequest readCommandLine(const std::vector<std::string>& arguments);

// Prints the request's texts on standard output and standard error (on Windows, whose window
// programs have no console of their own, on the console of the command that started it).
void printStartTexts(const StartRequest& request);
