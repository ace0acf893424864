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

int runHelp(ArgumentList arguments, Streams streams) {
    // The help for help is the program's own usage.
    if (arguments.size() > 1) return wrongCommandLine(streams.err, "", "help: one command at most");
    if (arguments.empty()) {
        streams.out << programUsage();
        return kAllDone;
    }
    const std::string usage = commandUsage(arguments.front());
    if (usage.empty()) {
        return wrongCommandLine(streams.err, "",
                                "help: unknown command '" + printableName(arguments.front()) + "'");
    }
    streams.out << usage;
    return kAllDone;
}

int runPrint(ArgumentList arguments, Streams streams, PrintHandOver handOver) {
    const PrintCommandLine read = readPrintCommandLine(arguments);
    if (!read.fault.empty()) return wrongCommandLine(streams.err, "print", read.fault);
    if (read.help) {
        streams.out << commandUsage("print");
        return kAllDone;
    }
    // Refused before the program that paints is started.
    if (const std::string fault = writtenNameFault(read.pdf); !fault.empty()) {
        reportAbout(streams.err, read.pdf, fault);
        return kSomethingFailed;
    }
    return handOver("print", arguments, streams);
}

}  // namespace

int runCli(ArgumentList arguments, Streams streams, PrintHandOver handOver) {
    if (arguments.empty()) return wrongCommandLine(streams.err, "", "no command given");
    const std::string& first = arguments.front();
    const ArgumentList rest = arguments.subspan(1);
    if (first == "-h" || first == "--help") return runHelp({}, streams);
    if (first == "-v" || first == "--version") {
        streams.out << kProgramName << " " TRAFFIC_VERSION << kLineEnd;
        return kAllDone;
    }
    if (first == "help") return runHelp(rest, streams);
    if (first == "summary") return runSummary(rest, streams);
    if (first == "export") return runExport(rest, streams);
    if (first == "import") return runImport(rest, streams);
    if (first == "print") return runPrint(rest, streams, handOver);
    if (first == "report") return runReport(rest, streams, handOver);
    if (first.starts_with("-")) {
        return wrongCommandLine(streams.err, "", "unknown option '" + printableName(first) + "'");
    }
    return wrongCommandLine(streams.err, "", "unknown command '" + printableName(first) + "'");
}
