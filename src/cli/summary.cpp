// summary FILE...: a header row, then each file's totals and peak hours in argument order. A row
// is written as soon as its file is read, so that memory does not grow with the number of files.
#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/day_reading.h"
#include "core/day_summary.h"
#include "core/text_files.h"

namespace {

void AppendNumber(std::string& line, std::int64_t value) {
    line += ',';
    line += WholeText(value);
}

// "file", every series' total, then every series' peak hour and peak.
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
    return header;
}

}  // namespace

int RunSummary(const Arguments& arguments, Streams streams) {
    const FileArguments files(arguments);
    if (!files.Unknown().empty()) {
        return WrongUsage(streams, "summary", "unknown option '" + files.Unknown() + "'");
    }
    if (files.Empty()) return WrongUsage(streams, "summary", "no file given");

    streams.Out << HeaderRow() << kCsvLineEnd;
    TextFile file;
    HourTable table;
    std::string line;
    int result = kAllDone;
    files.ForEach([&](const std::string& name) {
        if (!ReadDay(file, name, table, streams.Err)) {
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
        line += kCsvLineEnd;
        streams.Out << line;
    });
    return result;
}
