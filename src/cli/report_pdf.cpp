#include "cli/report_pdf.h"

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
#include "gui/pdf_document.h"
#include "gui/site_report_sheet.h"
#include "gui/site_report_texts.h"

namespace {

// The sites' pages as one PDF, in memory, in the sheets' default colours; empty when painting
// failed.
QByteArray paintPdf(const PrintCommandLine& request, const SiteReport& report) {
    return paintedPdf(
        pageLayoutOf(request), siteReportTitle(),
        [&report](QPdfWriter& writer) {
            QPainter painter;
            if (!painter.begin(&writer)) return false;
            const bool fits = paintSiteReports(painter, writer, report.sites(), Qt::black,
                                               Qt::black, QDateTime::currentDateTime());
            return painter.end() && fits;
        },
        kPdfCreator);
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
