#include "cli/print_request.h"

#include <span>
#include <string_view>
#include <utility>

#include "cli/messages.h"
#include "cli/options.h"

namespace {

enum : int { KPdf = 2000, KPage, KLandscape, KForce, KBom, KHelp = 'h' };

constexpr OptionSpec kOptions[] = {
    {"pdf", 0, true, KPdf},      {"page", 0, true, KPage}, {"landscape", 0, false, KLandscape},
    {"force", 0, false, KForce}, kDayNameOptions[0],       kDayNameOptions[1],
    {"help", 'h', false, KHelp},
};

// report's: print's, and --bom for its CSV.
constexpr OptionSpec kReportOptions[] = {
    {"pdf", 0, true, KPdf},      {"page", 0, true, KPage},    {"landscape", 0, false, KLandscape},
    {"force", 0, false, KForce}, kDayNameOptions[0],          kDayNameOptions[1],
    {"bom", 0, false, KBom},     {"help", 'h', false, KHelp},
};

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The options as given; `havePdf` whether --pdf was among them, `paperGiven` whether one of the
// PDF's own options (--page, --landscape, --force) was.
PrintCommandLine readPaintingOptions(ArgumentList arguments, std::span<const OptionSpec> specs,
                                     bool& havePdf, bool& paperGiven) {
    ReadCommandLine read = readOptions(arguments, specs);
    PrintCommandLine request;
    request.fault = read.fault;
    havePdf = false;
    paperGiven = false;
    for (const GivenOption& option : read.options) {
        if (takeDayNameOption(option, request.days, request.fault)) continue;
        switch (option.id) {
            case KPdf:
                if (havePdf) request.fault = "one --pdf OUT at most";
                if (option.value.empty()) request.fault = "--pdf needs the PDF's name";
                request.pdf = option.value;
                havePdf = true;
                break;
            case KPage:
                paperGiven = true;
                if (sameLetters(option.value, "A4")) {
                    request.paper = PaperSize::A4;
                } else if (sameLetters(option.value, "Letter")) {
                    request.paper = PaperSize::Letter;
                } else {
                    request.fault =
                        "--page takes A4 or Letter, not '" + printableName(option.value) + "'";
                }
                break;
            case KLandscape:
                request.landscape = true;
                paperGiven = true;
                break;
            case KForce:
                request.force = true;
                paperGiven = true;
                break;
            case KBom:
                request.byteOrderMark = true;
                break;
            case KHelp:
                request.help = true;
                break;
        }
    }
    request.days.files = std::move(read.operands);
    return request;
}

}  // namespace

PrintCommandLine readPrintCommandLine(ArgumentList arguments) {
    bool havePdf = false;
    bool paperGiven = false;
    PrintCommandLine request = readPaintingOptions(arguments, kOptions, havePdf, paperGiven);
    if (request.help || !request.fault.empty()) return request;
    if (!havePdf) {
        request.fault = "--pdf OUT is needed";
    } else if (request.days.empty()) {
        request.fault = "no file given";
    }
    return request;
}

PrintCommandLine readReportCommandLine(ArgumentList arguments) {
    bool havePdf = false;
    bool paperGiven = false;
    PrintCommandLine request = readPaintingOptions(arguments, kReportOptions, havePdf, paperGiven);
    if (request.help || !request.fault.empty()) return request;
    if (paperGiven && !havePdf) {
        request.fault = "--page, --landscape and --force are for the PDF: --pdf OUT is needed";
    } else if (request.byteOrderMark && havePdf) {
        request.fault = "--bom is for the CSV, not the PDF";
    } else if (request.days.empty()) {
        request.fault = "no file given";
    }
    return request;
}
