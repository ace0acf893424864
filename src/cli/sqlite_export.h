// export --sqlite DB: the days written into the SQLite database DB (core/day_database.h), all in
// one transaction, instead of CSV on the standard output.
#pragma once

#include <string>

#include "cli/commands.h"
#include "cli/day_names.h"

// Writes every day of `names` into the database `path`, made when missing. A day that cannot be
// read is named on standard error and left out, and the others go in; a database that cannot be
// opened or written is named with the reason, and then nothing of the run is in it. Gives the
// exit status.
int exportIntoDatabase(const DayNames& names, const std::string& path, Streams streams);
