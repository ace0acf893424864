// The program's command line: the subcommand by its name, help, the version, and the usage
// printed on standard error for a command line it cannot run.
#include <ostream>
#include <string_view>

#include "cli/commands.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: traffic-counts-cli COMMAND ARGUMENTS...\n"
    "The hourly counts of many days, one simulation file (*.Sim) a day.\n"
    "\n"
    "Commands:\n"
    "  summary FILE...         each file's totals and peak hours, as CSV\n"
    "  export FILE...          each file's 24 hours, as CSV (file,hour,cars,people)\n"
    "  import CSV DIR [--force]\n"
    "                          writes the files of an exported CSV into DIR, all or none;\n"
    "                          an existing file is replaced only with --force\n"
    "  print --pdf OUT FILE... [--page A4|Letter] [--landscape]\n"
    "                          one count sheet a file, one page each, into the PDF OUT\n"
    "\n"
    "Options:\n"
    "  -h, --help              show this help and end\n"
    "  -v, --version           show the program's version and end\n"
    "\n"
    "CSV goes to standard output, one line a failed file or row to standard error.\n"
    "Exit status: 0 all done, 1 a file or a row failed, 2 a wrong command line.\n";

// Pairs the word typed after the program's name with the function that runs it. RunCli returns
// that function's result unchanged, so it must be one of the exit codes in commands.h.
struct Command {
    std::string_view Name;
    int (*Run)(const Arguments&, Streams);
};

// A new subcommand needs a row here and its own lines in kUsage, which is separate text and not
// built from this table.
constexpr Command kCommands[] = {
    {"summary", RunSummary},
    {"export", RunExport},
    {"import", RunImport},
    {"print", RunPrint},
};

// Callers pass the reason without a closing full stop, since one is added here. Everything goes to
// Err, which keeps Out free for CSV.
int Wrong(Streams streams, const std::string& why) {
    streams.Err << "traffic-counts-cli: " << why << ".\n" << kUsage;
    return kWrongUsage;
}

}  // namespace

int WrongUsage(Streams streams, const std::string& command, const std::string& why) {
    return Wrong(streams, command + ": " + why);
}

// Starting separator_ at the argument count means "no separator", an index ForEach never reaches.
// The vector is held by reference and must outlive this object.
FileArguments::FileArguments(const Arguments& arguments)
    : arguments_(arguments), separator_(arguments.size()) {
    // Stops at the first "--", so a later one counts as a file. For {"a", "-x", "--", "-b"},
    // separator_ becomes 2 and unknown_ "-x", while "-b" is accepted.
    for (std::size_t i = 0; i < arguments.size() && separator_ == arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            // The size test lets a lone "-" through as a file name and keeps an empty argument
            // from matching.
            separator_ = i;
        } else if (unknown_.empty() && argument.size() > 1 && argument[0] == '-') {
            unknown_ = argument;
        }
    }
}

int RunCli(const Arguments& arguments, Streams streams) {
    if (arguments.empty()) return Wrong(streams, "no command given");
    const std::string& first = arguments.front();
    if (first == "-h" || first == "--help") {
        streams.Out << kUsage;
        return kAllDone;
    }
    if (first == "-v" || first == "--version") {
        // TRAFFIC_VERSION has to be a string literal, because it is joined to its neighbours at
        // compile time.
        streams.Out << "traffic-counts-cli " TRAFFIC_VERSION "\n";
        return kAllDone;
    }
    for (const Command& command : kCommands) {
        if (command.Name == first) {
            // The temporary copy without the command name lives until Run returns, so a
            // FileArguments made inside may refer to it.
            return command.Run(Arguments(arguments.begin() + 1, arguments.end()), streams);
        }
    }
    return Wrong(streams, "unknown command '" + first + "'");
}
