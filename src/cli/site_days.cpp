#include "cli/site_days.h"

#include "cli/commands.h"
#include "cli/day_reading.h"
#include "core/site_report.h"

int ReadSites(const DayNames& names, SiteReport& report, std::ostream& errors,
              const std::function<bool(const std::string& name)>& refused) {
    DayReader reader;
    HourTable table;
    DetailsReading details;
    int result = kAllDone;
    const bool listed = ForEachDay(names, reader.Host(), errors, [&](const std::string& name) {
        if ((refused && refused(name)) || !reader.Read(name, table, errors)) {
            result = kSomethingFailed;
            return;
        }
        if (!reader.ReadDetails(name, details, errors)) result = kSomethingFailed;
        report.Add(name, DetailsAsLoaded(details, name), table);
    });
    return listed ? result : kSomethingFailed;
}
