// The program's command line: the command by its name, help for each, and the version.
#include <ostream>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/print_request.h"
#include "cli/usage.h"
#include "cli/written_names.h"

namespace {

int RunHelp(ArgumentList arguments, Streams streams) {
    // The help for help is the program's own usage.
    if (arguments.size() > 1) return WrongCommandLine(streams.Err, "", "help: one command at most");
    if (arguments.empty()) {
        streams.Out << ProgramUsage();
        return kAllDone;
    }
    const std::string usage = CommandUsage(arguments.front());
    if (usage.empty()) {
        return WrongCommandLine(streams.Err, "",
                                "help: unknown command '" + PrintableName(arguments.front()) + "'");
    }
    streams.Out << usage;
    return kAllDone;
}

int RunPrint(ArgumentList arguments, Streams streams, PrintHandOver handOver) {
    const PrintCommandLine read = ReadPrintCommandLine(arguments);
    if (!read.Fault.empty()) return WrongCommandLine(streams.Err, "print", read.Fault);
    if (read.Help) {
        streams.Out << CommandUsage("print");
        return kAllDone;
    }
    // Refused before the program that paints is started.
    if (const std::string fault = WrittenNameFault(read.Pdf); !fault.empty()) {
        ReportAbout(streams.Err, read.Pdf, fault);
        return kSomethingFailed;
    }
    return handOver(arguments, streams);
}

}  // namespace

int RunCli(ArgumentList arguments, Streams streams, PrintHandOver handOver) {
    if (arguments.empty()) return WrongCommandLine(streams.Err, "", "no command given");
    const std::string& first = arguments.front();
    const ArgumentList rest = arguments.subspan(1);
    if (first == "-h" || first == "--help") return RunHelp({}, streams);
    if (first == "-v" || first == "--version") {
        streams.Out << kProgramName << " " TRAFFIC_VERSION << kLineEnd;
        return kAllDone;
    }
    if (first == "help") return RunHelp(rest, streams);
    if (first == "summary") return RunSummary(rest, streams);
    if (first == "export") return RunExport(rest, streams);
    if (first == "import") return RunImport(rest, streams);
    if (first == "print") return RunPrint(rest, streams, handOver);
    if (first.starts_with("-")) {
        return WrongCommandLine(streams.Err, "", "unknown option '" + PrintableName(first) + "'");
    }
    return WrongCommandLine(streams.Err, "", "unknown command '" + PrintableName(first) + "'");
}
