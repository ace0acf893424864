// traffic-counts-cli: the hourly counts of many days from a terminal or a script.
#include <iostream>

#include "cli/commands.h"
#include "core/program_arguments.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // CSV lines end in CR LF already; a text-mode standard output would double the CR.
    ::_setmode(::_fileno(stdout), _O_BINARY);
#endif
    Arguments arguments = ProgramArguments(argc, argv);
    // The program's own name is no argument of a command.
    if (!arguments.empty()) arguments.erase(arguments.begin());
    return RunCli(arguments, {std::cout, std::cerr});
}
