// The error report: one warning listing every pending error bit, highest bit first.
#include "core/error_report.h"

#include <array>
#include <string_view>

namespace {

struct BitText {
    std::int32_t bit;
    std::string_view text;
};

// The report's texts, highest bit first.
constexpr std::array<BitText, 5> kErrorTexts{{
    {kLetterFound, "Letter Found!"},
    {kDataNotSaved, "Data not saved."},
    {kRealFound, "Real Found (Converted)."},
    {kFileError, "File Error"},
    {kIntegerExpected, "Integer Expected!"},
}};

}  // namespace

// Each bit is taken at most once, greedily against what is left, so a value of 31 or more names
// all five; every text gets its own line feed and carriage return in front.
std::string ErrorReportText(std::int32_t bits) {
    std::string text;
    std::int32_t remainder = bits;
    for (const BitText& entry : kErrorTexts) {
        if (entry.bit <= remainder) {
            remainder -= entry.bit;
            text += "\n\r";
            text += entry.text;
        }
    }
    return text;
}
