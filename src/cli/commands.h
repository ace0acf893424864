// The commands of traffic-counts-cli, each in a file of its own. Each gets the arguments after
// its name and the two streams, and gives the program's exit status: 0 when everything was done,
// 1 when a file or a row failed, 2 when the command line was wrong.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Arguments = std::vector<std::string>;
// A command's arguments, a part of the program's: passed on without a copy of their texts.
using ArgumentList = std::span<const std::string>;

inline constexpr int kAllDone = 0;
inline constexpr int kSomethingFailed = 1;
inline constexpr int kWrongUsage = 2;

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

// summary [OPTION]... FILE...: one CSV row of totals and peaks a day.
int runSummary(ArgumentList arguments, Streams streams);
// export [OPTION]... FILE...: 24 CSV rows a day, one an hour.
int runExport(ArgumentList arguments, Streams streams);
// import [OPTION]... CSV DIR: the days of an exported CSV written into DIR, all or none.
int runImport(ArgumentList arguments, Streams streams);

// What runs a command line that paints (print, report with --pdf) once it has been read and
// found right: the program that paints (print_hand_over.h), or in a test whatever the test
// gives. `command` is the command's name, `arguments` what follows it.
using PrintHandOver = int (*)(std::string_view command, ArgumentList arguments, Streams streams);

// report [OPTION]... FILE...: one CSV row a site; with --pdf, a page a site, which `handOver`
// paints.
int runReport(ArgumentList arguments, Streams streams, PrintHandOver handOver);

// The whole program: `arguments` without the program's own name. `print` and `report` read
// their command lines here (their help and their faults need no painting) and hand what must be
// painted to `handOver`.
int runCli(ArgumentList arguments, Streams streams, PrintHandOver handOver);
