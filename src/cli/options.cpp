#include "cli/options.h"

#include <getopt.h>

#include <string_view>

#include "cli/messages.h"

namespace {

std::string quotedText(std::string_view text) { return inQuotes(text, '\''); }

const OptionSpec* byId(std::span<const OptionSpec> specs, int id) {
    for (const OptionSpec& spec : specs) {
        if (spec.id == id) return &spec;
    }
    return nullptr;
}

// The long option `argument` ("--name" or "--name=value") names, as getopt_long matches it:
// the exact name, or the one long name it abbreviates; null when none (or several: ambiguous).
const OptionSpec* byLongName(std::span<const OptionSpec> specs, std::string_view argument,
                             bool& ambiguous) {
    std::string_view name = argument.substr(2);
    name = name.substr(0, name.find('='));
    const OptionSpec* found = nullptr;
    ambiguous = false;
    for (const OptionSpec& spec : specs) {
        const std::string_view candidate = spec.longName;
        if (candidate == name) return &spec;
        if (candidate.starts_with(name)) {
            ambiguous = ambiguous || found != nullptr;
            found = &spec;
        }
    }
    return ambiguous ? nullptr : found;
}

std::string nameOf(const OptionSpec& spec) { return quotedText("--" + std::string(spec.longName)); }

// The fault of a refused option in words. getopt_long tells it by `result` (':' a value is
// missing, '?' anything else) and `optopt`: the option's id, or 0 for a long name it does not
// know; `holder` is the argument it read last. The BSD getopt_long of MinGW-w64 gives ':' for a
// value given to an option that takes none, glibc '?'.
std::string faultOf(std::span<const OptionSpec> specs, int result, int unknown,
                    std::string_view holder) {
    const OptionSpec* spec = byId(specs, unknown);
    if (spec && !spec->takesValue) return "option " + nameOf(*spec) + " takes no value";
    if (result == ':') {
        if (holder.starts_with("--") && spec) return "option " + nameOf(*spec) + " needs a value";
        return "option " + quotedText(std::string("-") + static_cast<char>(unknown)) +
               " needs a value";
    }
    if (unknown != 0)
        return "unknown option " + quotedText(std::string("-") + static_cast<char>(unknown));
    bool ambiguous = false;
    byLongName(specs, holder, ambiguous);
    const std::string shown = quotedText(holder.substr(0, holder.find('=')));
    return ambiguous ? "option " + shown + " is ambiguous" : "unknown option " + shown;
}

}  // namespace

ReadCommandLine readOptions(ArgumentList arguments, std::span<const OptionSpec> specs) {
    std::string shorts = ":";  // a missing value is told apart from an unknown option
    std::vector<option> longs;
    for (const OptionSpec& spec : specs) {
        if (spec.shortName != 0) {
            shorts += spec.shortName;
            if (spec.takesValue) shorts += ':';
        }
        longs.push_back(
            {spec.longName, spec.takesValue ? required_argument : no_argument, nullptr, spec.id});
    }
    longs.push_back({nullptr, 0, nullptr, 0});

    // getopt_long reorders the pointers, never the texts.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>("traffic-counts-cli"));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int argc = static_cast<int>(argv.size()) - 1;

    ReadCommandLine read;
    opterr = 0;
    optind = 0;  // starts afresh, in glibc and in MinGW-w64 alike
    for (int result;
         (result = getopt_long(argc, argv.data(), shorts.c_str(), longs.data(), nullptr)) != -1;) {
        const char* holder = argv[optind - 1];
        if (result == '?' || result == ':' || !byId(specs, result)) {
            read.fault = faultOf(specs, result, optopt, holder);
            return read;
        }
        std::string value = optarg ? optarg : "";
        if (optarg && optarg == holder && value.size() > 1 && value[0] == '-') {
            const OptionSpec* spec = byId(specs, result);
            read.fault =
                "option " + nameOf(*spec) + " needs a value, not the option " + quotedText(value);
            return read;
        }
        read.options.push_back({result, std::move(value)});
    }
    // What getopt_long left after the options, in its own array of the arguments.
    argv.pop_back();
    argv.erase(argv.begin(), argv.begin() + optind);
    read.operands = std::move(argv);
    return read;
}
