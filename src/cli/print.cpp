#include "cli/print.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/day_reading.h"
#include "cli/messages.h"
#include "cli/print_request.h"
#include "cli/usage.h"
#include "cli/written_names.h"
#include "core/failure_text.h"
#include "core/host_files.h"
#include "core/text_files.h"
#include "core/whole_file_read.h"
#include "core/whole_file_save.h"
#include "gui/count_sheet.h"
#include "gui/laid_out_texts.h"

namespace {

// The sheet's least margins on every side, as Print gives them to a PDF.
constexpr double kMarginMillimetres = 12;

constexpr std::string_view kPdfStart = "%PDF-";

std::filesystem::path PathOf(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// The name as Qt takes it: UTF-8 on Windows, the locale's file name encoding elsewhere.
QString QtName(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

QString TextOf(const std::string& utf8) { return QString::fromStdString(utf8); }

// A day's sheet in the default colours, with the day's details, and its name as it was given,
// so that siteA/2026-05-04.Sim and siteB/2026-05-04.Sim tell their sheets apart (a day from the
// standard input has no file line). A day without a details file takes its count date from its
// name where the name holds one, as Load gives it; details it lacks are left to be filled in
// by hand.
CountSheet SheetOf(const std::string& name, const HourTable& table, const DetailsReading& read,
                   const QDateTime& now) {
    CountSheet sheet;
    sheet.Table = table;
    sheet.Cars = Qt::black;
    sheet.People = Qt::black;
    sheet.FileName = name == kStandardStream ? QString() : QtName(name);
    sheet.PrintedAt = now;
    sheet.Site = TextOf(read.details.site);
    sheet.Direction = TextOf(read.details.direction);
    sheet.Notes = TextOf(read.details.notes);
    const std::string date = read.found ? read.details.countDate : CountDateInFileName(name);
    sheet.CountDate = QDate::fromString(TextOf(date), Qt::ISODate);
    return sheet;
}

// Qt's notes about its set-up (no runtime folder for the offscreen platform, for one) are no
// business of a command whose standard error lists the files that failed; a failure to paint or
// save is reported by the command itself. Qt's own failures are said as the command's messages
// are, one line each (after a fatal one Qt ends the program).
void KeepOnlyQtsFailures(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) ReportLine(std::cerr, text.toStdString());
}

// The application object fonts and painting need, on the offscreen platform unless one exists.
class PaintingPlatform {
public:
    PaintingPlatform() {
        if (QCoreApplication::instance()) return;
        previousHandler_ = qInstallMessageHandler(KeepOnlyQtsFailures);
#ifndef _WIN32
        // Windows' own platform needs no display; elsewhere a display may be missing.
        static char platform[] = "-platform";
        static char offscreen[] = "offscreen";
        arguments_ = {name_, platform, offscreen, nullptr};
#else
        arguments_ = {name_, nullptr};
#endif
        count_ = static_cast<int>(arguments_.size()) - 1;
        app_ = std::make_unique<QGuiApplication>(count_, arguments_.data());
    }
    ~PaintingPlatform() {
        if (!app_) return;
        app_.reset();
        qInstallMessageHandler(previousHandler_);
    }
    PaintingPlatform(const PaintingPlatform&) = delete;
    PaintingPlatform& operator=(const PaintingPlatform&) = delete;

private:
    QtMessageHandler previousHandler_ = nullptr;
    char name_[19] = "traffic-counts-cli";
    std::vector<char*> arguments_;
    int count_ = 0;
    std::unique_ptr<QGuiApplication> app_;
};

// The tool's sheets read the same under every locale: its words are English, as all its texts,
// and its numbers are plain digits, as in its CSV (the C locale's own form), where the program's
// windows write them as the user's locale does.
class PlainNumbers {
public:
    PlainNumbers() : previous_(QLocale()) { QLocale::setDefault(QLocale::c()); }
    ~PlainNumbers() { QLocale::setDefault(previous_); }
    PlainNumbers(const PlainNumbers&) = delete;
    PlainNumbers& operator=(const PlainNumbers&) = delete;

private:
    QLocale previous_;
};

// The sheets as one PDF, in memory; empty when painting failed.
QByteArray PaintPdf(const PrintCommandLine& request, const std::vector<CountSheet>& sheets) {
    const PlainNumbers plain;
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("traffic-counts-cli"));
        writer.setTitle(QStringLiteral("Hourly counts"));
        const QPageSize page(request.Paper == PaperSize::Letter ? QPageSize::Letter
                                                                : QPageSize::A4);
        writer.setPageLayout(
            QPageLayout(page, request.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                                  kMarginMillimetres),
                        QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        // The sheets share their headings, clock times and many of their counts: laid out once.
        LaidOutTexts laidOut;
        bool fits = true;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            if (i > 0) writer.newPage();
            fits = PaintCountSheet(painter, sheets[i], laidOut) && fits;
        }
        if (!painter.end() || !fits) return {};
    }
    return pdf;
}

// What stands in the way of writing OUT: one of the days (the same file, by whichever name or
// link), or an existing regular file that is no PDF, unless forced. Empty when nothing does.
class OutGuard {
public:
    explicit OutGuard(const PrintCommandLine& request) : request_(request) {
        std::error_code error;
        out_ = PathOf(request.Pdf);
        exists_ = request.Pdf != kStandardStream &&
                  std::filesystem::is_regular_file(std::filesystem::status(out_, error));
    }

    // Whether the day `name` is OUT itself.
    bool IsOut(const std::string& name) const {
        if (!exists_ || name == kStandardStream) return false;
        std::error_code error;
        return std::filesystem::equivalent(out_, PathOf(name), error);
    }

    // An existing OUT that does not begin as every PDF does, so no PDF this command wrote.
    bool IsOtherFile() const {
        if (!exists_ || request_.Force) return false;
        const WholeFileRead start =
            ReadWholeFile(SystemHostFiles(), request_.Pdf, kPdfStart.size());
        return start.code != 0 || start.content != kPdfStart;
    }

private:
    const PrintCommandLine& request_;
    std::filesystem::path out_;
    bool exists_ = false;
};

}  // namespace

int RunPrint(ArgumentList arguments, Streams streams) {
    const PrintCommandLine request = ReadPrintCommandLine(arguments);
    if (!request.Fault.empty()) return WrongCommandLine(streams.Err, "print", request.Fault);
    if (request.Help) {
        streams.Out << CommandUsage("print");
        return kAllDone;
    }
    if (const std::string fault = WrittenNameFault(request.Pdf); !fault.empty()) {
        ReportAbout(streams.Err, request.Pdf, fault);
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
        ForEachDay(request.Days, reader.Host(), streams.Err, [&](const std::string& name) {
            if (guard.IsOut(name)) {
                ReportAbout(streams.Err, name,
                            "is the PDF to write, OUT; a day is never written over");
                outIsADay = true;
            } else if (reader.Read(name, table, streams.Err)) {
                if (!reader.ReadDetails(name, details, streams.Err)) result = kSomethingFailed;
                sheets.push_back(SheetOf(name, table, details, now));
            } else {
                result = kSomethingFailed;
            }
        });
    if (!listed) result = kSomethingFailed;
    const std::string out = ShownName(request.Pdf);
    if (outIsADay) {
        ReportLine(streams.Err, "print: " + out + " was not written");
        return kSomethingFailed;
    }
    if (guard.IsOtherFile()) {
        ReportAbout(streams.Err, request.Pdf,
                    "exists and is no PDF (it does not begin with %PDF-); --force replaces it");
        return kSomethingFailed;
    }
    if (sheets.empty()) {
        ReportLine(streams.Err, "print: no day could be read; " + out + " was not written");
        return kSomethingFailed;
    }

    const PaintingPlatform platform;
    const QByteArray pdf = PaintPdf(request, sheets);
    if (pdf.isEmpty()) {
        ReportAbout(streams.Err, request.Pdf, "the sheets could not be painted");
        return kSomethingFailed;
    }
    const std::string_view bytes(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    if (request.Pdf == kStandardStream) {
        streams.Out << bytes;
        return result;
    }
    const std::int32_t code = SaveWholeFile(SystemHostFiles(), request.Pdf, bytes);
    if (code == 0) return result;
    ReportAbout(streams.Err, request.Pdf, ReasonOfFailure(reader.Host(), request.Pdf, code));
    return kSomethingFailed;
}
