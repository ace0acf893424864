// The days a command is given: its FILE arguments, then the names that --files-from LIST holds,
// one a line or, with --null, each ended by a NUL byte (as `find -print0` writes them). The list
// is read as the names are used, so that memory does not grow with their number and any number
// of days goes through one run, under one CSV header.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"

class HostFiles;

struct DayNames {
    std::vector<char*> files;  // into the command line's arguments
    std::string list;          // empty when no list was given
    bool nulSeparated = false;

    bool empty() const { return files.empty() && list.empty(); }
};

// The options of a command that takes days, its own first (with ids of its own choosing).
inline constexpr int kFilesFromOption = 1000;
inline constexpr OptionSpec kDayNameOptions[] = {
    {"files-from", 0, true, kFilesFromOption},
    {"null", '0', false, '0'},
};

// Takes a --files-from or --null given on the command line; false for any other option.
// `fault` is set when the option cannot be taken (a second list).
bool takeDayNameOption(const GivenOption& option, DayNames& names, std::string& fault);

// The command line of a command that writes days as CSV and takes no options of its own: the
// days, whether the CSV begins with a byte order mark (--bom), or --help, or the fault that
// makes it wrong (no day at all among them).
struct DayCommandLine {
    DayNames names;
    bool byteOrderMark = false;
    bool help = false;
    std::string fault;
};
DayCommandLine readDayCommandLine(ArgumentList arguments);

// Calls `each` with every name in order. A name of the list that cannot be used, or a list that
// cannot be read to its end, is reported on `errors`, and the result is false; the names before
// it have been handed on.
bool forEachDay(const DayNames& names, HostFiles& host, std::ostream& errors,
                const std::function<void(const std::string&)>& each);
