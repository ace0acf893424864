#include "cli/print.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <ostream>
#include <vector>

#include "cli/day_reading.h"
#include "cli/messages.h"
#include "cli/painting.h"
#include "cli/print_request.h"
#include "cli/usage.h"
#include "cli/written_names.h"
#include "core/day_details.h"
#include "gui/count_sheet.h"
#include "gui/count_sheet_texts.h"
#include "gui/laid_out_texts.h"
#include "gui/pdf_document.h"

namespace {

// The name as Qt takes it: UTF-8 on Windows, the locale's file name encoding elsewhere.
QString qtName(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

QString textOf(const std::string& utf8) { return QString::fromStdString(utf8); }

// A day's sheet in the default colours, with the day's details, and its name as it was given,
// so that siteA/2026-05-04.Sim and siteB/2026-05-04.Sim tell their sheets apart (a day from the
// standard input has no file line). A day without a details file takes its count date from its
// name where the name holds one, as Load gives it; details it lacks are left to be filled in
// by hand.
CountSheet sheetOf(const std::string& name, const HourTable& table, const DetailsReading& read,
                   const QDateTime& now) {
    CountSheet sheet;
    sheet.table = table;
    sheet.cars = Qt::black;
    sheet.people = Qt::black;
    sheet.fileName = name == kStandardStream ? QString() : qtName(name);
    sheet.printedAt = now;
    sheet.site = textOf(read.details.site);
    sheet.direction = textOf(read.details.direction);
    sheet.notes = textOf(read.details.notes);
    const std::string date = read.found ? read.details.countDate : countDateInFileName(name);
    sheet.countDate = QDate::fromString(textOf(date), Qt::ISODate);
    return sheet;
}

// The sheets as one PDF, in memory; empty when painting failed.
QByteArray paintPdf(const PrintCommandLine& request, const std::vector<CountSheet>& sheets) {
    return paintedPdf(
        pageLayoutOf(request), sheetTitle(),
        [&sheets](QPdfWriter& writer) {
            QPainter painter;
            if (!painter.begin(&writer)) return false;
            // The sheets share their headings, clock times and many of their counts: laid out
            // once.
            LaidOutTexts laidOut;
            bool fits = true;
            for (std::size_t i = 0; i < sheets.size(); ++i) {
                if (i > 0) writer.newPage();
                fits = paintCountSheet(painter, sheets[i], laidOut) && fits;
            }
            return painter.end() && fits;
        },
        kPdfCreator);
}

}  // namespace

int runPrint(ArgumentList arguments, Streams streams) {
    const PrintCommandLine request = readPrintCommandLine(arguments);
    if (!request.fault.empty()) return wrongCommandLine(streams.err, "print", request.fault);
    if (request.help) {
        streams.out << commandUsage("print");
        return kAllDone;
    }
    if (const std::string fault = writtenNameFault(request.pdf); !fault.empty()) {
        reportAbout(streams.err, request.pdf, fault);
        return kSomethingFailed;
    }

    int result = kAllDone;
    DayReader reader;
    HourTable table;
    DetailsReading details;
    std::vector<CountSheet> sheets;
    const OutGuard guard(request);
    bool outIsADay = false;
    const QDateTime now = QDateTime::currentDateTime();
    const bool listed =
        forEachDay(request.days, reader.host(), streams.err, [&](const std::string& name) {
            if (guard.isOut(name)) {
                reportAbout(streams.err, name,
                            "is the PDF to write, OUT; a day is never written over");
                outIsADay = true;
            } else if (reader.read(name, table, streams.err)) {
                if (!reader.readDetails(name, details, streams.err)) result = kSomethingFailed;
                sheets.push_back(sheetOf(name, table, details, now));
            } else {
                result = kSomethingFailed;
            }
        });
    if (!listed) result = kSomethingFailed;
    if (const int stop = checkOut("print", request, guard, outIsADay, !sheets.empty(), streams.err);
        stop != kAllDone) {
        return stop;
    }
    const PaintingPlatform platform;
    return deliverPdf(paintPdf(request, sheets), request, "the sheets", result, streams);
}
