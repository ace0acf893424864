#include "cli/report_pdf.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <ostream>

#include "cli/messages.h"
#include "cli/painting.h"
#include "cli/print_request.h"
#include "cli/site_days.h"
#include "cli/usage.h"
#include "cli/written_names.h"
#include "core/site_report.h"
#include "gui/site_report_sheet.h"
#include "gui/site_report_texts.h"

namespace {

// The sites' pages as one PDF, in memory, in the sheets' default colours; empty when painting
// failed.
QByteArray PaintPdf(const PrintCommandLine& request, const SiteReport& report) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        SetUpPdf(writer, request, SiteReportTitle());
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        const bool fits = PaintSiteReports(painter, writer, report.Sites(), Qt::black, Qt::black,
                                           QDateTime::currentDateTime());
        if (!painter.end() || !fits) return {};
    }
    return pdf;
}

}  // namespace

int RunReportPdf(ArgumentList arguments, Streams streams) {
    const PrintCommandLine request = ReadReportCommandLine(arguments);
    if (!request.Fault.empty()) return WrongCommandLine(streams.Err, "report", request.Fault);
    if (request.Help) {
        streams.Out << CommandUsage("report");
        return kAllDone;
    }
    if (request.Pdf.empty()) return WrongCommandLine(streams.Err, "report", "--pdf OUT is needed");
    if (const std::string fault = WrittenNameFault(request.Pdf); !fault.empty()) {
        ReportAbout(streams.Err, request.Pdf, fault);
        return kSomethingFailed;
    }

    const OutGuard guard(request);
    bool outIsADay = false;
    SiteReport report(true);
    const int result = ReadSites(request.Days, report, streams.Err, [&](const std::string& name) {
        if (!guard.IsOut(name)) return false;
        ReportAbout(streams.Err, name, "is the PDF to write, OUT; a day is never written over");
        outIsADay = true;
        return true;
    });
    if (const int stop =
            CheckOut("report", request, guard, outIsADay, !report.Sites().empty(), streams.Err);
        stop != kAllDone) {
        return stop;
    }
    const PaintingPlatform platform;
    return DeliverPdf(PaintPdf(request, report), request, "the sites' pages", result, streams);
}
