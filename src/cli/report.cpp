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

int runReport(ArgumentList arguments, Streams streams, PrintHandOver handOver) {
    const PrintCommandLine read = readReportCommandLine(arguments);
    if (!read.fault.empty()) return wrongCommandLine(streams.err, "report", read.fault);
    if (read.help) {
        streams.out << commandUsage("report");
        return kAllDone;
    }
    if (!read.pdf.empty()) {
        // Refused before the program that paints is started.
        if (const std::string fault = writtenNameFault(read.pdf); !fault.empty()) {
            reportAbout(streams.err, read.pdf, fault);
            return kSomethingFailed;
        }
        return handOver("report", arguments, streams);
    }

    std::string line;
    for (const std::string_view column : kReportColumns) {
        if (!line.empty()) line += ',';
        line += column;
    }
    if (read.byteOrderMark) streams.out << kByteOrderMark;
    streams.out << line << kCsvLineEnd;
    SiteReport report;
    const int result = readSites(read.days, report, streams.err);
    for (const SiteSummary& site : report.sites()) {
        const ReportRow row = reportRowOf(site);
        line.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += ',';
            appendCsvField(line, row[c]);
        }
        line += kCsvLineEnd;
        streams.out << line;
    }
    return result;
}
