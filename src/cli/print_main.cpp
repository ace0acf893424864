// traffic-counts-print: the commands of traffic-counts-cli that paint with Qt Gui, print and
// report with --pdf, which traffic-counts-cli runs with the command's name and its arguments.
// The one program of the command line that loads Qt Gui.
#include "cli/messages.h"
#include "cli/print.h"
#include "cli/program_main.h"
#include "cli/report_pdf.h"

namespace {

int runPainting(ArgumentList arguments, Streams streams) {
    const std::string_view command =
        arguments.empty() ? std::string_view() : std::string_view(arguments.front());
    if (command == "print") return runPrint(arguments.subspan(1), streams);
    if (command == "report") return runReportPdf(arguments.subspan(1), streams);
    return wrongCommandLine(streams.err, "",
                            "the program that paints runs for traffic-counts-cli print and report");
}

}  // namespace

int main(int argc, char** argv) { return runProgram(argc, argv, runPainting); }
