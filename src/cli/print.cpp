// print --pdf OUT FILE... [--page A4|Letter] [--landscape]: the sheet Print paints, one a file
// and a page each, painted into memory and saved as OUT by Save's own way of writing. It runs
// with no display: the program paints on Qt's offscreen platform, whatever the environment asks.
#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "cli/commands.h"
#include "cli/day_reading.h"
#include "core/failure_text.h"
#include "core/host_files.h"
#include "core/text_files.h"
#include "core/whole_file_save.h"
#include "gui/count_sheet.h"
#include "gui/laid_out_texts.h"

namespace {

// The sheet's least margins on every side, as Print gives them to a PDF.
constexpr double kMarginMillimetres = 12;

struct PrintRequest {
    std::string Pdf;
    QPageSize::PageSizeId Page = QPageSize::A4;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    Arguments Files;
};

// The request, or the reason the command line is wrong.
std::optional<PrintRequest> ReadRequest(const Arguments& arguments, std::string& wrong) {
    PrintRequest request;
    bool havePdf = false;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (!options || argument == "-" || argument.empty() || argument[0] != '-') {
            request.Files.push_back(argument);
        } else if (argument == "--") {
            options = false;
        } else if (argument == "--landscape") {
            request.Orientation = QPageLayout::Landscape;
        } else if (argument == "--pdf" && hasValue) {
            request.Pdf = arguments[++i];
            havePdf = true;
        } else if (argument == "--page" && hasValue && arguments[i + 1] == "A4") {
            request.Page = QPageSize::A4;
            ++i;
        } else if (argument == "--page" && hasValue && arguments[i + 1] == "Letter") {
            request.Page = QPageSize::Letter;
            ++i;
        } else if (argument == "--page") {
            wrong = "--page takes A4 or Letter";
            return std::nullopt;
        } else {
            wrong = argument == "--pdf" ? "--pdf takes the PDF's name"
                                        : "unknown option '" + argument + "'";
            return std::nullopt;
        }
    }
    if (!havePdf) wrong = "--pdf OUT is needed";
    if (havePdf && request.Files.empty()) wrong = "no file given";
    if (!wrong.empty()) return std::nullopt;
    return request;
}

// The name as Qt takes it: UTF-8 on Windows, the locale's file name encoding elsewhere.
QString QtName(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

// A sheet shows the file's name without its folder, as Print does, in the default colours. A
// file tells nothing of its site, date or direction: their lines are left to be filled in by hand.
CountSheet SheetOf(const std::string& name, const HourTable& table, const QDateTime& now) {
    CountSheet sheet;
    sheet.Table = table;
    sheet.Cars = Qt::black;
    sheet.People = Qt::black;
    sheet.FileName = QFileInfo(QtName(name)).fileName();
    sheet.PrintedAt = now;
    return sheet;
}

// Qt's notes about its set-up (no runtime folder for the offscreen platform, for one) are no
// business of a command whose standard error lists the files that failed; a failure to paint or
// save is reported by the command itself.
void KeepOnlyQtsFailures(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) qt_message_output(type, context, text);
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
QByteArray PaintPdf(const PrintRequest& request, const std::vector<CountSheet>& sheets) {
    const PlainNumbers plain;
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("traffic-counts-cli"));
        writer.setTitle(QStringLiteral("Hourly counts"));
        writer.setPageLayout(QPageLayout(QPageSize(request.Page), request.Orientation,
                                         QMarginsF(kMarginMillimetres, kMarginMillimetres,
                                                   kMarginMillimetres, kMarginMillimetres),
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

}  // namespace

int RunPrint(const Arguments& arguments, Streams streams) {
    std::string wrong;
    const std::optional<PrintRequest> request = ReadRequest(arguments, wrong);
    if (!request) return WrongUsage(streams, "print", wrong);

    int result = kAllDone;
    TextFile file;
    HourTable table;
    std::vector<CountSheet> sheets;
    const QDateTime now = QDateTime::currentDateTime();
    for (const std::string& name : request->Files) {
        if (ReadDay(file, name, table, streams.Err)) {
            sheets.push_back(SheetOf(name, table, now));
        } else {
            result = kSomethingFailed;
        }
    }
    if (sheets.empty()) {
        streams.Err << "traffic-counts-cli print: no file could be read; " << request->Pdf
                    << " was not written.\n";
        return kSomethingFailed;
    }

    const PaintingPlatform platform;
    const QByteArray pdf = PaintPdf(*request, sheets);
    if (pdf.isEmpty()) {
        streams.Err << request->Pdf << ": the sheets could not be painted.\n";
        return kSomethingFailed;
    }
    const std::int32_t code =
        SaveWholeFile(SystemHostFiles(), request->Pdf,
                      std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    if (code == 0) return result;
    streams.Err << request->Pdf << ": " << FailureBoxText(IoFailure::MessageFor(code)) << '\n';
    return kSomethingFailed;
}
