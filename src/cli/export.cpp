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

enum : int { KSqlite = 3000, KBom, KHelp = 'h' };

constexpr OptionSpec kOptions[] = {
    kDayNameOptions[0],      kDayNameOptions[1],          {"sqlite", 0, true, KSqlite},
    {"bom", 0, false, KBom}, {"help", 'h', false, KHelp},
};

struct ExportCommandLine {
    DayNames names;
    std::string database;  // empty for CSV on the standard output
    bool byteOrderMark = false;
    bool help = false;
    std::string fault;
};

ExportCommandLine readExportCommandLine(ArgumentList arguments) {
    ReadCommandLine read = readOptions(arguments, kOptions);
    ExportCommandLine result;
    result.fault = read.fault;
    bool haveDatabase = false;
    for (const GivenOption& option : read.options) {
        if (takeDayNameOption(option, result.names, result.fault)) continue;
        if (option.id == KHelp) {
            result.help = true;
        } else if (option.id == KBom) {
            result.byteOrderMark = true;
        } else if (option.id == KSqlite) {
            if (haveDatabase) result.fault = "one --sqlite DB at most";
            if (option.value.empty()) result.fault = "--sqlite needs the database's name";
            result.database = option.value;
            haveDatabase = true;
        }
    }
    result.names.files = std::move(read.operands);
    if (!result.fault.empty() || result.help) return result;
    if (result.byteOrderMark && haveDatabase) {
        result.fault = "--bom is for the CSV, not a database";
    } else if (result.names.empty()) {
        result.fault = "no file given";
    }
    return result;
}

}  // namespace

int runExport(ArgumentList arguments, Streams streams) {
    const ExportCommandLine read = readExportCommandLine(arguments);
    if (!read.fault.empty()) return wrongCommandLine(streams.err, "export", read.fault);
    if (read.help) {
        streams.out << commandUsage("export");
        return kAllDone;
    }
    if (!read.database.empty()) return exportIntoDatabase(read.names, read.database, streams);

    std::string header = "file,hour";
    for (const Series& series : kDaySeries) {
        header += ',';
        header += series.column;
    }
    header += ",site,count_date,direction,notes";
    if (read.byteOrderMark) streams.out << kByteOrderMark;
    streams.out << header << kCsvLineEnd;
    DayReader reader;
    HourTable table;
    DetailsReading details;
    std::string field;
    std::string detailFields;
    std::string rows;
    int result = kAllDone;
    const bool listed =
        forEachDay(read.names, reader.host(), streams.err, [&](const std::string& name) {
            if (!reader.read(name, table, streams.err)) {
                result = kSomethingFailed;
                return;
            }
            field.clear();
            appendCsvField(field, name);
            if (!reader.readDetails(name, details, streams.err)) result = kSomethingFailed;
            detailFields.clear();
            for (const std::string* detail : {&details.details.site, &details.details.countDate,
                                              &details.details.direction, &details.details.notes}) {
                detailFields += ',';
                appendCsvField(detailFields, *detail);
            }
            rows.clear();
            for (int h = 1; h <= kHours; ++h) {
                rows += field;
                rows += ',';
                rows += integerToText(h);
                for (const Series& series : kDaySeries) {
                    rows += ',';
                    rows += integerToText(table[h].*series.count);
                }
                rows += detailFields;
                rows += kCsvLineEnd;
            }
            streams.out << rows;
        });
    return listed ? result : kSomethingFailed;
}
