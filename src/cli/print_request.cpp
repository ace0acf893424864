#include "cli/print_request.h"

#include <span>
#include <string_view>
#include <utility>

#include "cli/messages.h"
#include "cli/options.h"

namespace {

enum : int { kPdf = 2000, kPage, kLandscape, kForce, kBom, kHelp = 'h' };

constexpr OptionSpec kOptions[] = {
    {"pdf", 0, true, kPdf},      {"page", 0, true, kPage}, {"landscape", 0, false, kLandscape},
    {"force", 0, false, kForce}, kDayNameOptions[0],       kDayNameOptions[1],
    {"help", 'h', false, kHelp},
};

// report's: print's, and --bom for its CSV.
constexpr OptionSpec kReportOptions[] = {
    {"pdf", 0, true, kPdf},      {"page", 0, true, kPage},    {"landscape", 0, false, kLandscape},
    {"force", 0, false, kForce}, kDayNameOptions[0],          kDayNameOptions[1],
    {"bom", 0, false, kBom},     {"help", 'h', false, kHelp},
};

bool SameLetters(std::string_view a, std::string_view b) {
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
PrintCommandLine ReadPaintingOptions(ArgumentList arguments, std::span<const OptionSpec> specs,
                                     bool& havePdf, bool& paperGiven) {
    ReadCommandLine read = ReadOptions(arguments, specs);
    PrintCommandLine request;
    request.Fault = read.Fault;
    havePdf = false;
    paperGiven = false;
    for (const GivenOption& option : read.Options) {
        if (TakeDayNameOption(option, request.Days, request.Fault)) continue;
        switch (option.Id) {
            case kPdf:
                if (havePdf) request.Fault = "one --pdf OUT at most";
                if (option.Value.empty()) request.Fault = "--pdf needs the PDF's name";
                request.Pdf = option.Value;
                havePdf = true;
                break;
            case kPage:
                paperGiven = true;
                if (SameLetters(option.Value, "A4")) {
                    request.Paper = PaperSize::A4;
                } else if (SameLetters(option.Value, "Letter")) {
                    request.Paper = PaperSize::Letter;
                } else {
                    request.Fault =
                        "--page takes A4 or Letter, not '" + PrintableName(option.Value) + "'";
                }
                break;
            case kLandscape:
                request.Landscape = true;
                paperGiven = true;
                break;
            case kForce:
                request.Force = true;
                paperGiven = true;
                break;
            case kBom:
                request.ByteOrderMark = true;
                break;
            case kHelp:
                request.Help = true;
                break;
        }
    }
    request.Days.Files = std::move(read.Operands);
    return request;
}

}  // namespace

PrintCommandLine ReadPrintCommandLine(ArgumentList arguments) {
    bool havePdf = false;
    bool paperGiven = false;
    PrintCommandLine request = ReadPaintingOptions(arguments, kOptions, havePdf, paperGiven);
    if (request.Help || !request.Fault.empty()) return request;
    if (!havePdf) {
        request.Fault = "--pdf OUT is needed";
    } else if (request.Days.Empty()) {
        request.Fault = "no file given";
    }
    return request;
}

PrintCommandLine ReadReportCommandLine(ArgumentList arguments) {
    bool havePdf = false;
    bool paperGiven = false;
    PrintCommandLine request = ReadPaintingOptions(arguments, kReportOptions, havePdf, paperGiven);
    if (request.Help || !request.Fault.empty()) return request;
    if (paperGiven && !havePdf) {
        request.Fault = "--page, --landscape and --force are for the PDF: --pdf OUT is needed";
    } else if (request.ByteOrderMark && havePdf) {
        request.Fault = "--bom is for the CSV, not the PDF";
    } else if (request.Days.Empty()) {
        request.Fault = "no file given";
    }
    return request;
}
