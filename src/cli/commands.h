// The commands of traffic-counts-cli, each in a file of its own. Each gets the arguments after
// its name and the two streams, and gives the program's exit status: 0 when everything was done,
// 1 when a file or a row failed, 2 when the command line was wrong.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;
// A command's arguments, a part of the program's: passed on without a copy of their texts.
using ArgumentList = std::span<const std::string>;

inline constexpr int kAllDone = 0;
inline constexpr int kSomethingFailed = 1;
inline constexpr int kWrongUsage = 2;

struct Streams {
    std::ostream& Out;
    std::ostream& Err;
};

// summary [OPTION]... FILE...: one CSV row of totals and peaks a day.
int RunSummary(ArgumentList arguments, Streams streams);
// export [OPTION]... FILE...: 24 CSV rows a day, one an hour.
int RunExport(ArgumentList arguments, Streams streams);
// import [OPTION]... CSV DIR: the days of an exported CSV written into DIR, all or none.
int RunImport(ArgumentList arguments, Streams streams);

// What runs a print command line once it has been read and found right: the program that
// paints (print_hand_over.h), or in a test whatever the test gives.
using PrintHandOver = int (*)(ArgumentList arguments, Streams streams);

// The whole program: `arguments` without the program's own name. `print` reads its command
// line here (its help and its faults need no painting) and then goes to `handOver`.
int RunCli(ArgumentList arguments, Streams streams, PrintHandOver handOver);
