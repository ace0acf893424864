// summary FILE...: a header row, then each file's totals and peak hours in argument order. A row
// is written as soon as its file is read, so that memory does not grow with the number of files.
#include <ostream>
#include <string>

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

void AppendSeries(std::string& line, const SeriesSummary& summary) {
    AppendNumber(line, summary.PeakHour);
    AppendNumber(line, summary.PeakCount);
}

}  // namespace

int RunSummary(const Arguments& arguments, Streams streams) {
    const FileArguments files(arguments);
    if (!files.Unknown().empty()) {
        return WrongUsage(streams, "summary", "unknown option '" + files.Unknown() + "'");
    }
    if (files.Empty()) return WrongUsage(streams, "summary", "no file given");

    streams.Out << "file,cars_total,people_total,cars_peak_hour,cars_peak,people_peak_hour,"
                   "people_peak"
                << kCsvLineEnd;
    TextFile file;
    HourTable table;
    std::string line;
    int result = kAllDone;
    files.ForEach([&](const std::string& name) {
        if (!ReadDay(file, name, table, streams.Err)) {
            result = kSomethingFailed;
            return;
        }
        const SeriesSummary cars = Summarise(CarsOf(table));
        const SeriesSummary people = Summarise(PeopleOf(table));
        line.clear();
        AppendCsvField(line, name);
        AppendNumber(line, cars.Total);
        AppendNumber(line, people.Total);
        AppendSeries(line, cars);
        AppendSeries(line, people);
        line += kCsvLineEnd;
        streams.Out << line;
    });
    return result;
}
