// summary: a header row (after a byte order mark with --bom), then each day's totals and peak
// hours in the order given. A row is written as soon as its day is read, so that memory does
// not grow with the number of days.
#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/day_names.h"
#include "cli/day_reading.h"
#include "cli/messages.h"
#include "cli/usage.h"
#include "core/day_summary.h"

namespace {

void appendNumber(std::string& line, std::int64_t value) {
    line += ',';
    line += wholeText(value);
}

// "file", every series' total, then every series' peak hour and peak, then the day's details
// but its notes (a summary row stays one line).
std::string headerRow() {
    std::string header = "file";
    for (const Series& series : kDaySeries) {
        header += ',';
        header += series.column;
        header += "_total";
    }
    for (const Series& series : kDaySeries) {
        for (const std::string_view part : {"_peak_hour", "_peak"}) {
            header += ',';
            header += series.column;
            header += part;
        }
    }
    header += ",site,count_date,direction";
    return header;
}

}  // namespace

int runSummary(ArgumentList arguments, Streams streams) {
    const DayCommandLine read = readDayCommandLine(arguments);
    if (!read.fault.empty()) return wrongCommandLine(streams.err, "summary", read.fault);
    if (read.help) {
        streams.out << commandUsage("summary");
        return kAllDone;
    }

    if (read.byteOrderMark) streams.out << kByteOrderMark;
    streams.out << headerRow() << kCsvLineEnd;
    DayReader reader;
    HourTable table;
    DetailsReading details;
    std::string line;
    int result = kAllDone;
    const bool listed =
        forEachDay(read.names, reader.host(), streams.err, [&](const std::string& name) {
            if (!reader.read(name, table, streams.err)) {
                result = kSomethingFailed;
                return;
            }
            std::array<SeriesSummary, kSeriesCount> summaries;
            for (std::size_t s = 0; s < summaries.size(); ++s) {
                summaries[s] = summarise(countsOf(table, kDaySeries[s]));
            }
            line.clear();
            appendCsvField(line, name);
            for (const SeriesSummary& summary : summaries) appendNumber(line, summary.total);
            for (const SeriesSummary& summary : summaries) {
                appendNumber(line, summary.peakHour);
                appendNumber(line, summary.peakCount);
            }
            if (!reader.readDetails(name, details, streams.err)) result = kSomethingFailed;
            for (const std::string* detail :
                 {&details.details.site, &details.details.countDate, &details.details.direction}) {
                line += ',';
                appendCsvField(line, *detail);
            }
            line += kCsvLineEnd;
            streams.out << line;
        });
    return listed ? result : kSomethingFailed;
}
