// print, and report with --pdf, paint with Qt Gui, which the other commands do without (loading
// it would make every start slow): they are a program of their own, traffic-counts-print, which
// traffic-counts-cli runs with the command's name and arguments, the same standard streams and
// the same exit status. It is found by the place of the
// running program, never through PATH, where anyone's program of that name could stand: beside
// it (the build tree, the Windows zip and installer), or in the libexec folder of an
// installation (/usr/libexec/traffic-counts/ beside /usr/bin).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

// Where the program that paints may be, in the order they are tried.
std::vector<std::string> printProgramCandidates();

// Runs the program that paints with `command` ("print" or "report") and `arguments` (the
// command's, after its name). On POSIX it takes this process's place (exec), so it has the
// streams, signals and exit status as they are; on Windows it runs as a child with this
// process's standard handles, and its exit status is given. A program that cannot be started is
// reported, with status 1.
int handPrintOver(std::string_view command, ArgumentList arguments, Streams streams);

#ifdef _WIN32
// The command line that gives `arguments` to a program whose C runtime splits it (as
// CommandLineToArgvW does): each argument quoted where it must be, backslashes doubled before a
// quote.
std::wstring windowsCommandLine(const std::vector<std::wstring>& arguments);
#endif
