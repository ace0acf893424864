// Reading the day files a subcommand is given, by the rules Load reads them with.
#pragma once

#include <iosfwd>
#include <string>

#include "core/main_state.h"

class TextFile;

// Reads the simulation file `name` into `table`. A file that cannot be read gives one line on
// `errors`, its name as given and the text Load's box shows ("day.Sim: File not found."), and
// false.
bool ReadDay(TextFile& file, const std::string& name, HourTable& table, std::ostream& errors);
