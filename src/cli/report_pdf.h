// report with --pdf, as the program that paints runs it (traffic-counts-print, on Qt Gui): the
// sites of the days, a page a site as the count sheets are painted, saved as OUT by Save's own
// way of writing, or written to the standard output for an OUT of "-".
#pragma once

#include "cli/commands.h"

// The arguments after "report"; the exit status as traffic-counts-cli gives it.
int runReportPdf(ArgumentList arguments, Streams streams);
