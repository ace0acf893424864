// The error report: one warning listing every pending error bit, highest bit first.
#include "core/error_report.h"

#include <string>

#include "core/main_state.h"

namespace {

void FillErrorMessages(OneBased<std::string, 99>& messages) {
    messages[kIntegerExpected] = "Integer Expected!";
    messages[kFileError] = "File Error";
    messages[kRealFound] = "Real Found (Converted).";
    messages[kDataNotSaved] = "Data not saved.";
    messages[kLetterFound] = "Letter Found!";
}

// The report text for the given bits, highest bit first.
std::string ErrorReportText(TMainState& state, std::int32_t bits) {
    FillErrorMessages(state.ErrorMessages);
    std::string text;
    std::int32_t remainder = bits;
    // Each bit is taken at most once, greedily against what is left; every text gets its own
    // line feed and carriage return in front. Halving a positive whole number and cutting the
    // result is integer division by 2, so k runs 16, 8, 4, 2, 1.
    for (std::int32_t k = kLetterFound; k != 0; k /= 2) {
        if (k <= remainder) {
            remainder -= k;
            text += "\n\r";
            text += state.ErrorMessages[k];
        }
    }
    return text;
}

}  // namespace

void ShowErrors(TMainState& state, std::int32_t bits) {
    state.WarningBox->ShowWarning(ErrorReportText(state, bits));
}
