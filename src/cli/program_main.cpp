#include "cli/program_main.h"

#include <exception>
#include <iostream>
#include <new>
#include <ostream>

#include "cli/messages.h"
#include "cli/standard_output.h"
#include "core/program_arguments.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int runProgram(int argc, char** argv, ProgramCommand command) {
#ifdef _WIN32
    // The program writes its bytes as they are: CSV lines end in CR LF already, a PDF is binary,
    // and the help and the messages end their lines with kLineEnd; a text-mode stream would add
    // CRs to some of them.
    ::_setmode(0, _O_BINARY);
    ::_setmode(1, _O_BINARY);
    ::_setmode(2, _O_BINARY);
#endif
    DescriptorOutput buffer(1);
    std::ostream out(&buffer);
    int status = kSomethingFailed;
    try {
        Arguments arguments = programArguments(argc, argv);
        // The program's own name is no argument of a command.
        if (!arguments.empty()) arguments.erase(arguments.begin());
        status = command(arguments, {out, std::cerr});
    } catch (const std::bad_alloc&) {
        reportLine(std::cerr, "out of memory");
    } catch (const std::exception& failure) {
        reportLine(std::cerr, failure.what());
    }
    return finishStandardOutput(buffer, std::cerr, status);
}
