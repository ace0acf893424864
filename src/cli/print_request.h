// The command lines of print and report, read where no painting is needed: by
// traffic-counts-cli, which answers --help and a wrong command line by itself, and by the program
// that paints, which reads the same arguments again.
#pragma once

#include <string>

#include "cli/commands.h"
#include "cli/day_names.h"

enum class PaperSize { A4, Letter };

struct PrintCommandLine {
    DayNames days;
    std::string pdf;  // "-" is the standard output
    PaperSize paper = PaperSize::A4;
    bool landscape = false;
    bool force = false;          // an existing OUT that is no PDF is replaced
    bool byteOrderMark = false;  // report's CSV begins with a byte order mark (--bom)
    bool help = false;
    std::string fault;  // empty when the command line is right
};

PrintCommandLine readPrintCommandLine(ArgumentList arguments);

// The command line of report, which takes print's options, but --pdf OUT only when the sites are
// to be painted rather than written as CSV (`Pdf` is then empty); the PDF's own options need it.
PrintCommandLine readReportCommandLine(ArgumentList arguments);
