// Feeds arbitrary bytes to the number conversions. Each may only give a value or raise its own
// failures; what it gives must agree with the standard library and survive a round trip. The
// non-raising forms must agree with the raising ones, and RealToText's quick routes with the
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

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::optional<std::int32_t> IntegerOrNothing(const std::string& text) {
    try {
        return TextToInteger(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// Nothing for a conversion failure; an overflow is reported through overflowed.
std::optional<double> RealOrNothing(const std::string& text, bool* overflowed = nullptr) {
    try {
        return TextToReal(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    } catch (const EOverflow&) {
        if (overflowed != nullptr) {
            *overflowed = true;
        }
        return std::nullopt;
    }
}

bool WithinOneUlp(double a, double b) { return a == b || std::nextafter(a, b) == b; }

std::string WithoutBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void CheckAgainstFromChars(const std::string& text, double value) {
    const std::string stripped = WithoutBlanks(text);
    double expected = 0.0;
    const auto [ptr, ec] =
        std::from_chars(stripped.data(), stripped.data() + stripped.size(), expected);
    if (ec == std::errc{} && ptr == stripped.data() + stripped.size()) {
        Require(WithinOneUlp(value, expected));
    }
}

void CheckNonRaisingReadings(const std::string& text) {
    const std::optional<std::int32_t> integer = IntegerOrNothing(text);
    std::int32_t read = 0;
    Require(TryTextToInteger(text, read) == integer.has_value());
    Require(!integer || read == *integer);
    bool overflowed = false;
    const std::optional<double> raised = RealOrNothing(text, &overflowed);
    double value = 0.0;
    const RealFailure failure = TryTextToReal(text, value);
    if (raised) {
        Require(failure == RealFailure::kNone);
        Require(std::memcmp(&value, &*raised, sizeof value) == 0);  // bit for bit: -0 is not 0
    } else {
        Require(failure == (overflowed ? RealFailure::kOverflow : RealFailure::kNotAReal));
    }
}

// The written form is the exact rounding's, reads back to a value that is written the same way,
// and TruncateReal cuts exactly that 15-digit value, as does its non-raising form.
void CheckWriting(double value) {
    const std::string text = RealToText(value);
    Require(text == RealToTextByExactRounding(value));
    if (!std::isfinite(value)) {
        return;
    }
    bool overflowed = false;
    const std::optional<double> back = RealOrNothing(text, &overflowed);
    if (!back) {
        // Only the 15-digit rounding of the largest doubles can pass the top of the range.
        Require(overflowed && std::fabs(value) > 1.7976931348623e308);
        return;
    }
    Require(RealToText(*back) == text);
    Require(std::fabs(*back - value) <= std::fabs(value) * 1e-14 + 5e-324);

    std::optional<std::int32_t> cut;
    try {
        cut = TruncateReal(value);
    } catch (const EConvertError&) {
    }
    std::int32_t quietCut = 0;
    Require(TryTruncateReal(value, quietCut) == cut.has_value());
    Require(!cut || quietCut == *cut);
    const double whole = std::trunc(*back);
    const bool fits = std::fabs(*back) < 1e15 && whole >= -2147483648.0 && whole <= 2147483647.0;
    Require(cut.has_value() == fits);
    if (fits) {
        Require(*cut == static_cast<std::int32_t>(whole));
    }
}

void CheckIntegerWriting(std::int32_t value) {
    const std::optional<std::int32_t> back = IntegerOrNothing(IntegerToText(value));
    Require(back.has_value() && *back == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckNonRaisingReadings(text);

    if (const std::optional<std::int32_t> integer = IntegerOrNothing(text)) {
        CheckIntegerWriting(*integer);
    }
    if (const std::optional<double> real = RealOrNothing(text)) {
        CheckAgainstFromChars(text, *real);
        CheckWriting(*real);
    }
    // The same bytes taken as raw numbers reach values no text of this length would give.
    if (size >= sizeof(double)) {
        double raw = 0.0;
        std::memcpy(&raw, data, sizeof raw);
        CheckWriting(raw);
    }
    if (size >= sizeof(std::int32_t)) {
        std::int32_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        CheckIntegerWriting(raw);
    }
    return 0;
}
