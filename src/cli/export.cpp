// export FILE...: a header row, then 24 rows a file, one an hour with a column a series, in
// argument order. `import` reads them back.
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/day_reading.h"
#include "core/day_series.h"
#include "core/number_texts.h"
#include "core/text_files.h"

int RunExport(const Arguments& arguments, Streams streams) {
    const FileArguments files(arguments);
    if (!files.Unknown().empty()) {
        return WrongUsage(streams, "export", "unknown option '" + files.Unknown() + "'");
    }
    if (files.Empty()) return WrongUsage(streams, "export", "no file given");

    std::string header = "file,hour";
    for (const Series& series : kDaySeries) {
        header += ',';
        header += series.column;
    }
    // The header goes out before any file is read, so it is there even when every file fails.
    streams.Out << header << kCsvLineEnd;
    TextFile file;
    HourTable table;
    std::string field;
    std::string rows;
    int result = kAllDone;
    files.ForEach([&](const std::string& name) {
        if (!ReadDay(file, name, table, streams.Err)) {
            // One failure decides the exit result, and a later success does not reset it. The
            // return leaves before any rows are built, so a failed file adds nothing to the
            // output.
            result = kSomethingFailed;
            return;
        }
        field.clear();
        // The name is the same in each of the file's rows, so it is quoted once here and copied
        // into them.
        AppendCsvField(field, name);
        rows.clear();
        // Hours count from 1, both in the table's index and in the column written.
        for (int h = 1; h <= kHours; ++h) {
            rows += field;
            rows += ',';
            rows += IntegerToText(h);
            for (const Series& series : kDaySeries) {
                rows += ',';
                // The series' member pointer picks its count from the hour's entry; walking
                // kDaySeries in the header's order keeps each count under its heading.
                rows += IntegerToText(table[h].*series.count);
            }
            rows += kCsvLineEnd;
        }
        streams.Out << rows;
    });
    return result;
}
