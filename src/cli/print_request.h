// The command line of print, read where no painting is needed: by traffic-counts-cli, which
// answers --help and a wrong command line by itself, and by the program that paints, which
// reads the same arguments again.
#pragma once

#include <string>

#include "cli/commands.h"
#include "cli/day_names.h"

enum class PaperSize { A4, Letter };

struct PrintCommandLine {
    DayNames Days;
    std::string Pdf;  // "-" is the standard output
    PaperSize Paper = PaperSize::A4;
    bool Landscape = false;
    bool Force = false;  // an existing OUT that is no PDF is replaced
    bool Help = false;
    std::string Fault;  // empty when the command line is right
};

PrintCommandLine ReadPrintCommandLine(ArgumentList arguments);
