// export: a header row (after a byte order mark with --bom), then 24 rows a day, one an hour
// with a column a series and the day's details on each, in the order given. `import` reads them
// back. With --sqlite DB the days go into a SQLite database instead (sqlite_export.h).
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/day_names.h"
#include "cli/day_reading.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/sqlite_export.h"
#include "cli/usage.h"
#include "core/day_series.h"
#include "core/number_texts.h"

namespace {

enum : int { kSqlite = 3000, kBom, kHelp = 'h' };

constexpr OptionSpec kOptions[] = {
    kDayNameOptions[0],      kDayNameOptions[1],          {"sqlite", 0, true, kSqlite},
    {"bom", 0, false, kBom}, {"help", 'h', false, kHelp},
};

struct ExportCommandLine {
    DayNames Names;
    std::string Database;  // empty for CSV on the standard output
    bool ByteOrderMark = false;
    bool Help = false;
    std::string Fault;
};

ExportCommandLine ReadExportCommandLine(ArgumentList arguments) {
    ReadCommandLine read = ReadOptions(arguments, kOptions);
    ExportCommandLine result;
    result.Fault = read.Fault;
    bool haveDatabase = false;
    for (const GivenOption& option : read.Options) {
        if (TakeDayNameOption(option, result.Names, result.Fault)) continue;
        if (option.Id == kHelp) {
            result.Help = true;
        } else if (option.Id == kBom) {
            result.ByteOrderMark = true;
        } else if (option.Id == kSqlite) {
            if (haveDatabase) result.Fault = "one --sqlite DB at most";
            if (option.Value.empty()) result.Fault = "--sqlite needs the database's name";
            result.Database = option.Value;
            haveDatabase = true;
        }
    }
    result.Names.Files = std::move(read.Operands);
    if (!result.Fault.empty() || result.Help) return result;
    if (result.ByteOrderMark && haveDatabase) {
        result.Fault = "--bom is for the CSV, not a database";
    } else if (result.Names.Empty()) {
        result.Fault = "no file given";
    }
    return result;
}

}  // namespace

int RunExport(ArgumentList arguments, Streams streams) {
    const ExportCommandLine read = ReadExportCommandLine(arguments);
    if (!read.Fault.empty()) return WrongCommandLine(streams.Err, "export", read.Fault);
    if (read.Help) {
        streams.Out << CommandUsage("export");
        return kAllDone;
    }
    if (!read.Database.empty()) return ExportIntoDatabase(read.Names, read.Database, streams);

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
