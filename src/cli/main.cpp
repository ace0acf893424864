// traffic-counts-cli: the hourly counts of many days from a terminal or a script.
#include "cli/commands.h"
#include "cli/print_hand_over.h"
#include "cli/program_main.h"

namespace {

int runCommand(ArgumentList arguments, Streams streams) {
    return runCli(arguments, streams, handPrintOver);
}

}  // namespace

int main(int argc, char** argv) { return runProgram(argc, argv, runCommand); }
