// What both programs of the command line do around their command: the arguments in UTF-8 (on
// Windows from the wide command line), standard output through a buffer whose failure is
// reported at the end, binary output on Windows, and no ending but an exit status (any
// exception the command did not expect is reported, and gives 1, rather than an abort).
#pragma once

#include "cli/commands.h"

using ProgramCommand = int (*)(ArgumentList arguments, Streams streams);

int runProgram(int argc, char** argv, ProgramCommand command);
