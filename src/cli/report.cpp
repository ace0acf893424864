// report: the days summed up by site, one CSV row a site in the order the sites first appear;
// with --pdf the same sites painted, a page a site, by the program that paints. The sums are
// written once every day is read; they do not grow with the number of days.
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/messages.h"
#include "cli/print_request.h"
#include "cli/site_days.h"
#include "cli/usage.h"
#include "cli/written_names.h"
#include "core/site_report.h"

int RunReport(ArgumentList arguments, Streams streams, PrintHandOver handOver) {
    const PrintCommandLine read = ReadReportCommandLine(arguments);
    if (!read.Fault.empty()) return WrongCommandLine(streams.Err, "report", read.Fault);
    if (read.Help) {
        streams.Out << CommandUsage("report");
        return kAllDone;
    }
    if (!read.Pdf.empty()) {
        // Refused before the program that paints is started.
        if (const std::string fault = WrittenNameFault(read.Pdf); !fault.empty()) {
            ReportAbout(streams.Err, read.Pdf, fault);
            return kSomethingFailed;
        }
        return handOver("report", arguments, streams);
    }

    std::string line;
    for (const std::string_view column : kReportColumns) {
        if (!line.empty()) line += ',';
        line += column;
    }
    if (read.ByteOrderMark) streams.Out << kByteOrderMark;
    streams.Out << line << kCsvLineEnd;
    SiteReport report;
    const int result = ReadSites(read.Days, report, streams.Err);
    for (const SiteSummary& site : report.Sites()) {
        const ReportRow row = ReportRowOf(site);
        line.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += ',';
            AppendCsvField(line, row[c]);
        }
        line += kCsvLineEnd;
        streams.Out << line;
    }
    return result;
}
