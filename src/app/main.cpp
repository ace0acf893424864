#include <csignal>

#include "gui/program.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A simulation file saved into a pipe whose reader went away is a failed write to report,
    // not a reason to end the program and lose the counts on screen.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return runProgram(argc, argv);
}
