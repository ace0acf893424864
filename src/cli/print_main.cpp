// traffic-counts-print: the print command of traffic-counts-cli, which runs it with print's
// arguments. The one program of the command line that loads Qt Gui.
#include "cli/print.h"
#include "cli/program_main.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, RunPrint); }
