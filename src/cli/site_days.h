// The days a report is given, read into its sites: each day by Load's rules, with the details
// Load takes for it (those of its details file, or the count date its name holds), in the order
// given.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "cli/day_names.h"

class SiteReport;

// Adds every day of `names` to `report`. A day that cannot be read, or whose details file is
// faulty, is named on `errors` (the first is left out, the second counted without its details);
// so is a day that `refused` turns away, which has said why itself. Gives 0, or 1 when anything
// was named.
int readSites(const DayNames& names, SiteReport& report, std::ostream& errors,
              const std::function<bool(const std::string& name)>& refused = {});
