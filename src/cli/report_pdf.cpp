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
QByteArray paintPdf(const PrintCommandLine& request, const SiteReport& report) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setUpPdf(writer, request, siteReportTitle());
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        const bool fits = paintSiteReports(painter, writer, report.sites(), Qt::black, Qt::black,
                                           QDateTime::currentDateTime());
        if (!painter.end() || !fits) return {};
    }
    return pdf;
}

}  // namespace

int runReportPdf(ArgumentList arguments, Streams streams) {
    const PrintCommandLine request = readReportCommandLine(arguments);
    if (!request.fault.empty()) return wrongCommandLine(streams.err, "report", request.fault);
    if (request.help) {
        streams.out << commandUsage("report");
        return kAllDone;
    }
    if (request.pdf.empty()) return wrongCommandLine(streams.err, "report", "--pdf OUT is needed");
    if (const std::string fault = writtenNameFault(request.pdf); !fault.empty()) {
        reportAbout(streams.err, request.pdf, fault);
        return kSomethingFailed;
    }

    const OutGuard guard(request);
    bool outIsADay = false;
    SiteReport report(true);
    const int result = readSites(request.days, report, streams.err, [&](const std::string& name) {
        if (!guard.isOut(name)) return false;
        reportAbout(streams.err, name, "is the PDF to write, OUT; a day is never written over");
        outIsADay = true;
        return true;
    });
    if (const int stop =
            checkOut("report", request, guard, outIsADay, !report.sites().empty(), streams.err);
        stop != kAllDone) {
        return stop;
    }
    const PaintingPlatform platform;
    return deliverPdf(paintPdf(request, report), request, "the sites' pages", result, streams);
}
