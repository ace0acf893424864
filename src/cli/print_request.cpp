#include "cli/print_request.h"

#include <string_view>
#include <utility>

#include "cli/messages.h"
#include "cli/options.h"

namespace {

enum : int { kPdf = 2000, kPage, kLandscape, kForce, kHelp = 'h' };

constexpr OptionSpec kOptions[] = {
    {"pdf", 0, true, kPdf},      {"page", 0, true, kPage}, {"landscape", 0, false, kLandscape},
    {"force", 0, false, kForce}, kDayNameOptions[0],       kDayNameOptions[1],
    {"help", 'h', false, kHelp},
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

}  // namespace

PrintCommandLine ReadPrintCommandLine(ArgumentList arguments) {
    ReadCommandLine read = ReadOptions(arguments, kOptions);
    PrintCommandLine request;
    request.Fault = read.Fault;
    bool havePdf = false;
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
                break;
            case kForce:
                request.Force = true;
                break;
            case kHelp:
                request.Help = true;
                break;
        }
    }
    request.Days.Files = std::move(read.Operands);
    if (request.Help || !request.Fault.empty()) return request;
    if (!havePdf) {
        request.Fault = "--pdf OUT is needed";
    } else if (request.Days.Empty()) {
        request.Fault = "no file given";
    }
    return request;
}
