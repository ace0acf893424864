#include "cli/site_days.h"

#include "cli/commands.h"
#include "cli/day_reading.h"
#include "core/site_report.h"

int readSites(const DayNames& names, SiteReport& report, std::ostream& errors,
              const std::function<bool(const std::string& name)>& refused) {
    DayReader reader;
    HourTable table;
    DetailsReading details;
    int result = kAllDone;
    const bool listed = forEachDay(names, reader.host(), errors, [&](const std::string& name) {
        if ((refused && refused(name)) || !reader.read(name, table, errors)) {
            result = kSomethingFailed;
            return;
        }
        if (!reader.readDetails(name, details, errors)) result = kSomethingFailed;
        report.add(name, detailsAsLoaded(details, name), table);
    });
    return listed ? result : kSomethingFailed;
}
