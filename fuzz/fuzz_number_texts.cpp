// Feeds arbitrary bytes to the number conversions. Each may only give a value or raise its own
// failures; what it gives must agree with the standard library and survive a round trip. The
// non-raising forms must agree with the raising ones, and realToText's quick routes with the
// exact rounding.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "core/number_texts.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::optional<std::int32_t> integerOrNothing(const std::string& text) {
    try {
        return textToInteger(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// Nothing for a conversion failure; an overflow is reported through overflowed.
std::optional<double> realOrNothing(const std::string& text, bool* overflowed = nullptr) {
    try {
        return textToReal(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    } catch (const EOverflow&) {
        if (overflowed != nullptr) {
            *overflowed = true;
        }
        return std::nullopt;
    }
}

bool withinOneUlp(double a, double b) { return a == b || std::nextafter(a, b) == b; }

std::string withoutBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void checkAgainstFromChars(const std::string& text, double value) {
    const std::string stripped = withoutBlanks(text);
    double expected = 0.0;
    const auto [ptr, ec] =
        std::from_chars(stripped.data(), stripped.data() + stripped.size(), expected);
    if (ec == std::errc{} && ptr == stripped.data() + stripped.size()) {
        require(withinOneUlp(value, expected));
    }
}

void checkNonRaisingReadings(const std::string& text) {
    const std::optional<std::int32_t> integer = integerOrNothing(text);
    std::int32_t read = 0;
    require(tryTextToInteger(text, read) == integer.has_value());
    require(!integer || read == *integer);
    bool overflowed = false;
    const std::optional<double> raised = realOrNothing(text, &overflowed);
    double value = 0.0;
    const RealFailure failure = tryTextToReal(text, value);
    if (raised) {
        require(failure == RealFailure::KNone);
        require(std::memcmp(&value, &*raised, sizeof value) == 0);  // bit for bit: -0 is not 0
    } else {
        require(failure == (overflowed ? RealFailure::KOverflow : RealFailure::KNotAReal));
    }
}

// The written form is the exact rounding's, reads back to a value that is written the same way,
// and truncateReal cuts exactly that 15-digit value, as does its non-raising form.
void checkWriting(double value) {
    const std::string text = realToText(value);
    require(text == realToTextByExactRounding(value));
    if (!std::isfinite(value)) {
        return;
    }
    bool overflowed = false;
    const std::optional<double> back = realOrNothing(text, &overflowed);
    if (!back) {
        // Only the 15-digit rounding of the largest doubles can pass the top of the range.
        require(overflowed && std::fabs(value) > 1.7976931348623e308);
        return;
    }
    require(realToText(*back) == text);
    require(std::fabs(*back - value) <= std::fabs(value) * 1e-14 + 5e-324);

    std::optional<std::int32_t> cut;
    try {
        cut = truncateReal(value);
    } catch (const EConvertError&) {
    }
    std::int32_t quietCut = 0;
    require(tryTruncateReal(value, quietCut) == cut.has_value());
    require(!cut || quietCut == *cut);
    const double whole = std::trunc(*back);
    const bool fits = std::fabs(*back) < 1e15 && whole >= -2147483648.0 && whole <= 2147483647.0;
    require(cut.has_value() == fits);
    if (fits) {
        require(*cut == static_cast<std::int32_t>(whole));
    }
}

void checkIntegerWriting(std::int32_t value) {
    const std::optional<std::int32_t> back = integerOrNothing(integerToText(value));
    require(back.has_value() && *back == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkNonRaisingReadings(text);

    if (const std::optional<std::int32_t> integer = integerOrNothing(text)) {
        checkIntegerWriting(*integer);
    }
    if (const std::optional<double> real = realOrNothing(text)) {
        checkAgainstFromChars(text, *real);
        checkWriting(*real);
    }
    // The same bytes taken as raw numbers reach values no text of this length would give.
    if (size >= sizeof(double)) {
        double raw = 0.0;
        std::memcpy(&raw, data, sizeof raw);
        checkWriting(raw);
    }
    if (size >= sizeof(std::int32_t)) {
        std::int32_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkIntegerWriting(raw);
    }
    return 0;
}
