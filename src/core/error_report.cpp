// The error report: one warning listing every pending error bit, highest bit first.
#include "core/error_report.h"

#include <array>
#include <string_view>

#include "core/translatable.h"

namespace {

struct BitText {
    std::int32_t bit;
    std::string_view text;
};

// The report's texts, highest bit first; the warning box shows each line in the user's language.
constexpr std::array<BitText, 5> kErrorTexts{{
    {kLetterFound, QT_TRANSLATE_NOOP("ErrorReport", "Letter Found!")},
    {kDataNotSaved, QT_TRANSLATE_NOOP("ErrorReport", "Data not saved.")},
    {kRealFound, QT_TRANSLATE_NOOP("ErrorReport", "Real Found (Converted).")},
    {kFileError, QT_TRANSLATE_NOOP("ErrorReport", "File Error")},
    {kIntegerExpected, QT_TRANSLATE_NOOP("ErrorReport", "Integer Expected!")},
}};

}  // namespace

// Each bit is taken at most once, greedily against what is left, so a value of 31 or more names
// all five; every text gets its own line feed and carriage return in front.
std::string errorReportText(std::int32_t bits) {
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
