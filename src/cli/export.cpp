// export: a header row (after a byte order mark with --bom), then 24 rows a day, one an hour
// with a column a series and the day's details on each, in the order given. `import` reads them
// back.
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/day_names.h"
#include "cli/day_reading.h"
#include "cli/messages.h"
#include "cli/usage.h"
#include "core/day_series.h"
#include "core/number_texts.h"

int RunExport(ArgumentList arguments, Streams streams) {
    const DayCommandLine read = ReadDayCommandLine(arguments);
    if (!read.Fault.empty()) return WrongCommandLine(streams.Err, "export", read.Fault);
    if (read.Help) {
        streams.Out << CommandUsage("export");
        return kAllDone;
    }

    std::string header = "file,hour";
    for (const Series& series : kDaySeries) {
        header += ',';
        header += series.column;
    }
    header += ",site,count_date,direction,notes";
    if (read.ByteOrderMark) streams.Out << kByteOrderMark;
    streams.Out << header << kCsvLineEnd;
    DayReader reader;
    HourTable table;
    DetailsReading details;
    std::string field;
    std::string detailFields;
    std::string rows;
    int result = kAllDone;
    const bool listed =
        ForEachDay(read.Names, reader.Host(), streams.Err, [&](const std::string& name) {
            if (!reader.Read(name, table, streams.Err)) {
                result = kSomethingFailed;
                return;
            }
            field.clear();
            AppendCsvField(field, name);
            if (!reader.ReadDetails(name, details, streams.Err)) result = kSomethingFailed;
            detailFields.clear();
            for (const std::string* detail : {&details.details.site, &details.details.countDate,
                                              &details.details.direction, &details.details.notes}) {
                detailFields += ',';
                AppendCsvField(detailFields, *detail);
            }
            rows.clear();
            for (int h = 1; h <= kHours; ++h) {
                rows += field;
                rows += ',';
                rows += IntegerToText(h);
                for (const Series& series : kDaySeries) {
                    rows += ',';
                    rows += IntegerToText(table[h].*series.count);
                }
                rows += detailFields;
                rows += kCsvLineEnd;
            }
            streams.Out << rows;
        });
    return listed ? result : kSomethingFailed;
}
