// print, as the program that paints runs it (traffic-counts-print, on Qt Gui): the sheet Print
// paints, one a day and a page each, painted into memory and saved as OUT by Save's own way of
// writing, or written to the standard output for an OUT of "-". It runs with no display: it
// paints on Qt's offscreen platform, whatever the environment asks.
#pragma once

#include "cli/commands.h"

// The arguments after "print"; the exit status as traffic-counts-cli gives it.
int runPrint(ArgumentList arguments, Streams streams);
