// A command's command line read by getopt_long, the C library's own reader of long options (in
// glibc, and in MinGW-w64 on Windows): options anywhere before "--", "--name value" and
// "--name=value", unique abbreviations of long names, short options bundled ("-0h"), and "-" an
// ordinary argument. With POSIXLY_CORRECT set, options end at the first other argument.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/commands.h"

struct OptionSpec {
    const char* longName;  // without its "--"
    char shortName;        // 0 for none
    bool takesValue;
    int id;  // the short option's character where there is one
};

struct GivenOption {
    int id;
    std::string value;
};

struct ReadCommandLine {
    std::vector<GivenOption> options;  // in the order given
    // Every argument that is no option, in the order given: getopt_long's own array of pointers
    // into the arguments read (which outlive it; it changes no text), so that a hundred thousand
    // names are not copied again.
    std::vector<char*> operands;
    std::string fault;  // empty when the command line is right
};

// Reads `arguments`, a command's arguments after its name. A value that would be taken from the
// next argument although it begins with "-" (and is not "-" alone) is a fault: "--pdf --landscape"
// forgot its OUT, and taking the option as a file name would write over whatever has that name.
// Given in one argument ("--pdf=-x.pdf"), such a value is taken.
ReadCommandLine readOptions(ArgumentList arguments, std::span<const OptionSpec> specs);
