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

void AppendNumber(std::string& line, std::int64_t value) {
    line += ',';
    line += WholeText(value);
}

// "file", every series' total, then every series' peak hour and peak, then the day's details
// but its notes (a summary row stays one line).
std::string HeaderRow() {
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

int RunSummary(ArgumentList arguments, Streams streams) {
    const DayCommandLine read = ReadDayCommandLine(arguments);
    if (!read.Fault.empty()) return WrongCommandLine(streams.Err, "summary", read.Fault);
    if (read.Help) {
        streams.Out << CommandUsage("summary");
        return kAllDone;
    }

    if (read.ByteOrderMark) streams.Out << kByteOrderMark;
    streams.Out << HeaderRow() << kCsvLineEnd;
    DayReader reader;
    HourTable table;
    DetailsReading details;
    std::string line;
    int result = kAllDone;
    const bool listed =
        ForEachDay(read.Names, reader.Host(), streams.Err, [&](const std::string& name) {
            if (!reader.Read(name, table, streams.Err)) {
                result = kSomethingFailed;
                return;
            }
            std::array<SeriesSummary, kSeriesCount> summaries;
            for (std::size_t s = 0; s < summaries.size(); ++s) {
                summaries[s] = Summarise(CountsOf(table, kDaySeries[s]));
            }
            line.clear();
            AppendCsvField(line, name);
            for (const SeriesSummary& summary : summaries) AppendNumber(line, summary.Total);
            for (const SeriesSummary& summary : summaries) {
                AppendNumber(line, summary.PeakHour);
                AppendNumber(line, summary.PeakCount);
            }
            if (!reader.ReadDetails(name, details, streams.Err)) result = kSomethingFailed;
            for (const std::string* detail :
                 {&details.details.site, &details.details.countDate, &details.details.direction}) {
                line += ',';
                AppendCsvField(line, *detail);
            }
            line += kCsvLineEnd;
            streams.Out << line;
        });
    return listed ? result : kSomethingFailed;
}
