#include "cli/painting.h"

#include <QGuiApplication>
#include <QPageSize>
#include <iostream>
#include <ostream>
#include <string_view>
#include <system_error>

#include "cli/command_line_files.h"
#include "cli/day_reading.h"
#include "cli/messages.h"
#include "core/host_files.h"
#include "core/whole_file_read.h"
#include "core/whole_file_save.h"
#include "platform/languages.h"

namespace {

// The sheet's least margins on every side, as Print gives them to a PDF.
constexpr double kMarginMillimetres = 12;

constexpr std::string_view kPdfStart = "%PDF-";

std::filesystem::path pathOf(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// Qt's notes about its set-up (no runtime folder for the offscreen platform, for one) are no
// business of a command whose standard error lists the files that failed; a failure to paint or
// save is reported by the command itself. Qt's own failures are said as the command's messages
// are, one line each (after a fatal one Qt ends the program).
void keepOnlyQtsFailures(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) reportLine(std::cerr, text.toStdString());
}

}  // namespace

PaintingPlatform::PaintingPlatform() {
    if (QCoreApplication::instance()) return;
    previousHandler_ = qInstallMessageHandler(keepOnlyQtsFailures);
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
    useSystemLanguage();
}

PaintingPlatform::~PaintingPlatform() {
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(previousHandler_);
}

QPageLayout pageLayoutOf(const PrintCommandLine& request) {
    const QPageSize page(request.paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
    return QPageLayout(
        page, request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter);
}

OutGuard::OutGuard(const PrintCommandLine& request) : request_(request) {
    std::error_code error;
    out_ = pathOf(request.pdf);
    exists_ = request.pdf != kStandardStream &&
              std::filesystem::is_regular_file(std::filesystem::status(out_, error));
}

bool OutGuard::isOut(const std::string& name) const {
    if (!exists_ || name == kStandardStream) return false;
    std::error_code error;
    return std::filesystem::equivalent(out_, pathOf(name), error);
}

bool OutGuard::isOtherFile() const {
    if (!exists_ || request_.force) return false;
    const WholeFileRead start = readWholeFile(systemHostFiles(), request_.pdf, kPdfStart.size());
    return start.code != 0 || start.content != kPdfStart;
}

int checkOut(const char* command, const PrintCommandLine& request, const OutGuard& guard,
             bool outIsADay, bool anyDay, std::ostream& errors) {
    const std::string out = shownName(request.pdf);
    if (outIsADay) {
        reportLine(errors, std::string(command) + ": " + out + " was not written");
        return kSomethingFailed;
    }
    if (guard.isOtherFile()) {
        reportAbout(errors, request.pdf,
                    "exists and is no PDF (it does not begin with %PDF-); --force replaces it");
        return kSomethingFailed;
    }
    if (!anyDay) {
        reportLine(errors,
                   std::string(command) + ": no day could be read; " + out + " was not written");
        return kSomethingFailed;
    }
    return kAllDone;
}

int deliverPdf(const QByteArray& pdf, const PrintCommandLine& request, const char* what, int status,
               Streams streams) {
    if (pdf.isEmpty()) {
        reportAbout(streams.err, request.pdf, std::string(what) + " could not be painted");
        return kSomethingFailed;
    }
    const std::string_view bytes(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    if (request.pdf == kStandardStream) {
        streams.out << bytes;
        return status;
    }
    const std::int32_t code = saveWholeFile(systemHostFiles(), request.pdf, bytes);
    if (code == 0) return status;
    CommandLineFiles host;
    reportAbout(streams.err, request.pdf, reasonOfFailure(host, request.pdf, code));
    return kSomethingFailed;
}
