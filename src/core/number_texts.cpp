// Number texts: which texts are whole numbers or reals, and how numbers are written.
//
// Reals are read by the cheapest route that is sure of the answer: short plain decimals by one
// exact division, ordinary numbers by std::from_chars (correctly rounded, locale-free) with the
// few rules it does not know checked afterwards, and everything else by a full scan of the
// grammar. Magnitudes that from_chars cannot give (beyond the double range, below the smallest
// subnormal) are judged by that scan, because a text beyond the extended range is a conversion
// failure while one only beyond the double range is an overflow failure.
//
// Reals are written the same way: whole numbers below 10^15 as their digits, most other values
// from their shortest round-trip form, and only what that form cannot decide by the exact
// two-step rounding. Every reading and the cut have a non-raising form that the raising one wraps.
#include "core/number_texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

constexpr char kBlank = ' ';

[[noreturn]] void failInteger(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 32);
    message.append("'").append(text).append("' is not a valid integer value");
    throw EConvertError(message);
}

[[noreturn]] void failReal(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message.append("'").append(text).append("' is not a valid floating point value");
    throw EConvertError(message);
}

[[noreturn]] void failOverflow() { throw EOverflow("Floating point overflow"); }

inline unsigned decimalDigitValue(char c) {
    // Wraps to a large value for every character below '0', so one comparison tests both ends.
    return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

inline bool isDecimalDigit(char c) { return decimalDigitValue(c) <= 9; }

// -1 for a character that is not a hexadecimal digit.
inline int hexDigitValue(char c) {
    if (isDecimalDigit(c)) {
        return static_cast<int>(decimalDigitValue(c));
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

const char* skipBlanks(const char* p, const char* end) {
    while (p != end && *p == kBlank) {
        ++p;
    }
    return p;
}

// ---- Whole numbers --------------------------------------------------------------------------

// Optional sign, then decimal digits up to the end. The value so far may not exceed 214748364
// before a further digit is taken, so the accumulator never wraps and out-of-range texts fail.
bool readDecimalInteger(const char* p, const char* end, std::int32_t& result) {
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (p == end) {
        return false;
    }
    std::uint32_t value = 0;
    for (; p != end; ++p) {
        const unsigned digit = decimalDigitValue(*p);
        if (digit > 9 || value > 214748364u) {
            return false;
        }
        value = value * 10 + digit;
    }
    if (value > (negative ? 2147483648u : 2147483647u)) {
        return false;
    }
    // The 32 bits of the two's complement are the answer, -2147483648 included.
    result = static_cast<std::int32_t>(negative ? 0u - value : value);
    return true;
}

// Up to 9 digits cannot leave the 32-bit range, so the common short count needs no range check.
constexpr std::size_t kDigitsThatCannotOverflow = 9;

inline bool readPlainDigits(std::string_view text, std::int32_t& result) {
    std::uint32_t value = 0;
    for (const char c : text) {
        const unsigned digit = decimalDigitValue(c);
        if (digit > 9) {
            return false;
        }
        value = value * 10 + digit;
    }
    result = static_cast<std::int32_t>(value);
    return true;
}

// Hexadecimal digits up to the end, at most 8 significant ones; the 32 bits are taken as signed.
bool readHexInteger(const char* p, const char* end, std::int32_t& result) {
    if (p == end) {
        return false;
    }
    std::uint32_t value = 0;
    for (; p != end; ++p) {
        const int digit = hexDigitValue(*p);
        if (digit < 0 || value > 0x0FFFFFFFu) {
            return false;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    result = static_cast<std::int32_t>(value);
    return true;
}

// Length of the hexadecimal prefix ($, x, X, 0x, 0X) at p, or 0 when there is none.
std::size_t hexPrefixLength(const char* p, const char* end) {
    if (*p == '$' || *p == 'x' || *p == 'X') {
        return 1;
    }
    if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X')) {
        return 2;
    }
    return 0;
}

// ---- Reals: the grammar ---------------------------------------------------------------------

// The parts of a real text that passed the grammar.
struct RealParts {
    bool negative = false;
    const char* integerBegin = nullptr;  // digits before the point
    const char* integerEnd = nullptr;
    const char* fractionBegin = nullptr;  // digits after the point
    const char* fractionEnd = nullptr;
    int exponent = 0;  // signed; its magnitude stays below 5000
};

const char* scanDigits(const char* p, const char* end) {
    while (p != end && isDecimalDigit(*p)) {
        ++p;
    }
    return p;
}

// Exponent digits are taken one at a time only while the magnitude is below 500; a digit left
// over is then no part of the number and makes the text fail as trailing rubbish.
const char* scanExponent(const char* p, const char* end, RealParts& parts) {
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    int magnitude = 0;
    while (p != end && isDecimalDigit(*p) && magnitude < 500) {
        magnitude = magnitude * 10 + static_cast<int>(decimalDigitValue(*p));
        ++p;
    }
    parts.exponent = negative ? -magnitude : magnitude;
    return p;
}

bool scanReal(const char* p, const char* end, RealParts& parts) {
    p = skipBlanks(p, end);
    if (p != end && (*p == '+' || *p == '-')) {
        parts.negative = *p == '-';
        ++p;
    }
    const char* mantissaBegin = p;
    parts.integerBegin = p;
    p = scanDigits(p, end);
    parts.integerEnd = p;
    parts.fractionBegin = p;
    if (p != end && *p == '.') {
        parts.fractionBegin = ++p;
        p = scanDigits(p, end);
    }
    parts.fractionEnd = p;
    if (p == mantissaBegin) {
        return false;  // neither a digit nor a point
    }
    if (p != end && (*p == 'E' || *p == 'e')) {
        p = scanExponent(p + 1, end, parts);
    }
    return skipBlanks(p, end) == end;
}

// ---- Reals: the value -----------------------------------------------------------------------

// The smallest magnitude that overflows the extended format (64-bit significand), as the leading
// digits of 0.d1d2... times 10 to the power 4933; beyond these digits the difference is negligible.
constexpr std::string_view kExtendedOverflowDigits =
    "118973149535723176505351158982948866796625400";
constexpr long long kExtendedOverflowExponent = 4933;

// Significant digits of the mantissa, leading and trailing zeros dropped, and the decimal
// exponent E with value = 0.d1d2... times 10 to the power E.
struct Significand {
    std::string digits;
    long long exponent = 0;
};

Significand significantDigits(const RealParts& parts) {
    Significand result;
    const auto integerCount = parts.integerEnd - parts.integerBegin;
    const auto fractionCount = parts.fractionEnd - parts.fractionBegin;
    result.digits.reserve(static_cast<std::size_t>(integerCount + fractionCount));
    result.digits.append(parts.integerBegin, parts.integerEnd);
    result.digits.append(parts.fractionBegin, parts.fractionEnd);
    const auto first = result.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        result.digits.clear();
        return result;
    }
    result.exponent = static_cast<long long>(result.digits.size() - first) + parts.exponent -
                      static_cast<long long>(fractionCount);
    result.digits.erase(0, first);
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

bool beyondExtendedRange(const Significand& value) {
    if (value.exponent != kExtendedOverflowExponent) {
        return value.exponent > kExtendedOverflowExponent;
    }
    return std::string_view(value.digits).substr(0, kExtendedOverflowDigits.size()) >=
           kExtendedOverflowDigits;
}

double withSign(bool negative, double magnitude) { return negative ? -magnitude : magnitude; }

// The careful route, for what the direct conversion refused: texts without digits, and
// magnitudes at or beyond the ends of the double range.
RealFailure convertSignificand(const RealParts& parts, double& result) {
    const Significand value = significantDigits(parts);
    if (value.digits.empty()) {
        result = withSign(parts.negative, 0.0);
        return RealFailure::KNone;
    }
    if (beyondExtendedRange(value)) {
        return RealFailure::KNotAReal;
    }
    if (value.exponent > 309) {
        return RealFailure::KOverflow;
    }
    if (value.exponent < -324) {
        result = withSign(parts.negative, 0.0);  // below half the smallest subnormal
        return RealFailure::KNone;
    }
    std::string normalised = value.digits;
    normalised += 'e';
    normalised += std::to_string(value.exponent - static_cast<long long>(value.digits.size()));
    double magnitude = 0.0;
    const auto [ptr, ec] =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), magnitude);
    if (ec == std::errc::result_out_of_range) {
        if (value.exponent > 0) {
            return RealFailure::KOverflow;
        }
        magnitude = 0.0;  // rounds below the smallest subnormal
    }
    result = withSign(parts.negative, magnitude);
    return RealFailure::KNone;
}

constexpr std::array<double, 16> kExactPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMostExactDigits = 15;  // below 2 to the power 53, so held exactly by a double
constexpr std::size_t kLongestShortText = kMostExactDigits + 2;  // with a sign and a point

// Counts as typed into the grid: digits and an optional point, nothing else. With at most 15
// digits both the digits and the power of ten are exact doubles, so one division rounds
// correctly. Anything else is left to the general route.
bool tryShortDecimal(const char* p, const char* end, double& result) {
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t digits = 0;
    int count = 0;
    for (; p != end && isDecimalDigit(*p); ++p, ++count) {
        digits = digits * 10 + decimalDigitValue(*p);
    }
    int fractionCount = 0;
    if (p != end && *p == '.') {
        for (++p; p != end && isDecimalDigit(*p); ++p, ++fractionCount) {
            digits = digits * 10 + decimalDigitValue(*p);
        }
    }
    count += fractionCount;
    if (p != end || count == 0 || count > kMostExactDigits) {
        return false;
    }
    result = withSign(negative, static_cast<double>(digits) / kExactPowersOfTen[fractionCount]);
    return true;
}

// Whether the number that from_chars read from [mantissa, numberEnd) ends with an exponent,
// and how many digits that exponent has.
bool endsWithExponent(const char* mantissa, const char* numberEnd, std::ptrdiff_t& digitCount) {
    const char* digitsBegin = numberEnd;
    while (digitsBegin != mantissa && isDecimalDigit(digitsBegin[-1])) {
        --digitsBegin;
    }
    digitCount = numberEnd - digitsBegin;
    // The mantissa holds only digits and the point, so any other character ends an exponent.
    return digitsBegin != mantissa && digitsBegin[-1] != '.';
}

// A digit left over by the exponent limit needs an exponent of 5000 or more, which gives a
// nonzero double only when thousands of mantissa digits make up for it; short texts that read as
// nonzero therefore cannot break the limit.
constexpr std::ptrdiff_t kLongestUncheckedNumber = 4000;

// The common case in one pass: from_chars reads the number and only what it cannot judge is
// checked afterwards. Once the sign is taken and the mantissa starts with a digit or the point,
// from_chars takes exactly this system's grammar, except for the limit on exponent digits and
// for exponents without digits ("5e", "5e+"), which it leaves unread. Whatever it refuses or
// leaves in doubt goes to the full scan, which has the last word.
bool tryDirectConversion(const char* begin, const char* end, double& result) {
    const char* mantissa = skipBlanks(begin, end);
    bool negative = false;
    if (mantissa != end && (*mantissa == '+' || *mantissa == '-')) {
        negative = *mantissa == '-';
        ++mantissa;
    }
    if (mantissa == end || !(isDecimalDigit(*mantissa) || *mantissa == '.')) {
        return false;
    }
    double magnitude = 0.0;
    const auto [numberEnd, ec] = std::from_chars(mantissa, end, magnitude);
    if (ec != std::errc{}) {
        return false;
    }
    const char* rest = numberEnd;
    if (magnitude == 0.0 || numberEnd - mantissa > kLongestUncheckedNumber || rest != end) {
        std::ptrdiff_t exponentDigits = 0;
        const bool hasExponent = endsWithExponent(mantissa, numberEnd, exponentDigits);
        if (hasExponent && exponentDigits > 3) {
            return false;
        }
        if (!hasExponent && rest != end && (*rest == 'E' || *rest == 'e')) {
            ++rest;  // an exponent without digits reads as none
            if (rest != end && (*rest == '+' || *rest == '-')) {
                ++rest;
            }
        }
        if (skipBlanks(rest, end) != end) {
            return false;
        }
    }
    result = withSign(negative, magnitude);
    return true;
}

// The one integer reading behind textToInteger and tryTextToInteger.
inline bool readInteger(std::string_view text, std::int32_t& value) {
    if (text.size() <= kDigitsThatCannotOverflow && !text.empty() && readPlainDigits(text, value)) {
        return true;
    }
    const char* end = text.data() + text.size();
    const char* p = skipBlanks(text.data(), end);
    if (p == end) {
        return false;
    }
    const std::size_t prefix = hexPrefixLength(p, end);
    return prefix != 0 ? readHexInteger(p + prefix, end, value) : readDecimalInteger(p, end, value);
}

// What the quick conversions leave: the full scan of the grammar, then the careful route.
RealFailure readRealByScan(const char* begin, const char* end, double& value) {
    RealParts parts;
    if (!scanReal(begin, end, parts)) {
        return RealFailure::KNotAReal;
    }
    return convertSignificand(parts, value);
}

// The one real reading behind textToReal and tryTextToReal. The rare full scan stays out of line,
// so that the common cases pay for no more than they use.
inline RealFailure readReal(std::string_view text, double& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (text.size() <= kLongestShortText && tryShortDecimal(begin, end, value)) {
        return RealFailure::KNone;
    }
    if (tryDirectConversion(begin, end, value)) {
        return RealFailure::KNone;
    }
    return readRealByScan(begin, end, value);
}

}  // namespace

bool tryTextToInteger(std::string_view text, std::int32_t& value) {
    return readInteger(text, value);
}

std::int32_t textToInteger(const std::string& text) {
    std::int32_t value = 0;
    if (!readInteger(text, value)) {
        failInteger(text);
    }
    return value;
}

RealFailure tryTextToReal(std::string_view text, double& value) { return readReal(text, value); }

double textToReal(const std::string& text) {
    double value = 0.0;
    const RealFailure failure = readReal(text, value);
    if (failure == RealFailure::KNotAReal) {
        failReal(text);
    }
    if (failure == RealFailure::KOverflow) {
        failOverflow();
    }
    return value;
}

std::string integerToText(std::int32_t value) {
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

namespace {

// ---- Writing reals ---------------------------------------------------------------------------

constexpr int kWrittenDigits = 15;

// Significant digits d1..dn with value = 0.d1..dn times 10 to the power exponent.
struct DecimalDigits {
    std::array<char, 18> digits{};
    int count = 0;
    int exponent = 0;
};

// The digits of std::to_chars' scientific form of a double: "d.ddde-dd" or "de+dd", with two
// or three exponent digits and at most 18 digits in all. The text lies in a buffer of 32.
DecimalDigits readScientificForm(const std::array<char, 32>& text, const char* end) {
    DecimalDigits result;
    const char* exponentMark = end[-4] == 'e' ? end - 4 : end - 5;
    result.digits[0] = text[0];
    const int digitsAfterPoint = static_cast<int>(exponentMark - text.data()) - 2;
    if (digitsAfterPoint > 0) {
        // All 17 places are copied at once; only the first digitsAfterPoint count.
        std::memcpy(result.digits.data() + 1, text.data() + 2, result.digits.size() - 1);
        result.count = 1 + digitsAfterPoint;
    } else {
        result.count = 1;
    }
    const bool negativeExponent = exponentMark[1] == '-';
    int exponent = 0;
    for (const char* p = exponentMark + 2; p != end; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    result.exponent = (negativeExponent ? -exponent : exponent) + 1;
    return result;
}

// Keeps 15 digits, adding one to the 15th when the 16th is 5 or more (carrying leftwards; a carry
// out of the first digit leaves the single digit 1 a place higher), then drops trailing zeros.
void roundBySixteenthDigit(DecimalDigits& value) {
    if (value.count > kWrittenDigits) {
        const bool up = value.digits[kWrittenDigits] >= '5';
        value.count = kWrittenDigits;
        if (up) {
            int i = kWrittenDigits - 1;
            while (i >= 0 && value.digits[i] == '9') {
                value.digits[i--] = '0';
            }
            if (i < 0) {
                value.digits[0] = '1';
                value.count = 1;
                ++value.exponent;
            } else {
                ++value.digits[i];
            }
        }
    }
    while (value.count > 1 && value.digits[value.count - 1] == '0') {
        --value.count;
    }
}

// The exact route: the magnitude rounded to 18 significant digits, then to 15 by the 16th digit
// alone, so a value whose 18-digit form ends in 5 at the 16th place rounds up even when the exact
// value is below the midpoint. This two-step rounding is the written form the rest of the system
// relies on.
DecimalDigits roundExactly(double magnitude) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific, 17);
    DecimalDigits result = readScientificForm(text, written.ptr);
    roundBySixteenthDigit(result);
    return result;
}

// The quick routes rest on one fact. Counted in units of the 15th digit, the exact value x lies
// below 10^15 units, so for a normal double half an ulp (at most 2^-53 of x) is below 0.112
// units. A decimal of at most 15 digits within half an ulp of x therefore sits less than 0.112
// units from x, far from the halfway point where the two-step rule could round either way: its
// digits are the written form.
//
// First the values a user types: a whole number of units of 1, 0.1, ... 0.000001. Scaled up by
// the right power of ten (exact up to 10^22) such a value gives a whole number D of at most 15
// digits. That product was rounded once, by at most 2^-53 of D, so the value lies within 2^-53 of
// D times 10^-k: closer than 0.112 units, and D is the written form. Reading short decimal texts
// is the same step backwards.
constexpr int kMostTypedDecimals = 6;
constexpr double kSmallestTypedUnit = 1e-6;
constexpr double kFirstSixteenDigitNumber = 1e15;

bool tryFewDecimals(double magnitude, DecimalDigits& result) {
    if (magnitude < kSmallestTypedUnit) {
        return false;
    }
    for (int decimals = 0; decimals <= kMostTypedDecimals; ++decimals) {
        const double scaled = magnitude * kExactPowersOfTen[decimals];
        if (!(scaled < kFirstSixteenDigitNumber)) {
            return false;
        }
        const auto whole = static_cast<std::int64_t>(scaled);
        if (static_cast<double>(whole) != scaled) {
            continue;
        }
        char* digitsEnd =
            std::to_chars(result.digits.data(), result.digits.data() + result.digits.size(), whole)
                .ptr;
        result.count = static_cast<int>(digitsEnd - result.digits.data());
        result.exponent = result.count - decimals;
        roundBySixteenthDigit(result);  // drops the trailing zeros of a whole number
        return true;
    }
    return false;
}

// Then the shortest form S that reads back as the same double, which std::to_chars gives far
// more cheaply than 18 exact digits. S lies within half an ulp of x and, being the nearest form
// of its length, within half a unit of its own last digit: 0.05 units for 16 digits, 0.005 for
// 17. The two-step rule rounds x up when its fraction of a unit is one half or more, give or take
// the 0.0005 of the 18-digit step. So an S of at most 15 digits is the answer, and a longer S
// rounded by its 16th digit gives the answer too, except when S has 16 digits and the last is 5:
// then x may lie on either side of one half. That case and the subnormals, where an ulp is no
// longer small against the value, take the exact route.
bool tryRoundShortestForm(double magnitude, DecimalDigits& result) {
    if (magnitude < std::numeric_limits<double>::min()) {
        return false;
    }
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific);
    result = readScientificForm(text, written.ptr);
    if (result.count == kWrittenDigits + 1 && result.digits[kWrittenDigits] == '5') {
        return false;
    }
    roundBySixteenthDigit(result);
    return true;
}

DecimalDigits roundQuickly(double magnitude) {
    DecimalDigits result;
    if (!tryFewDecimals(magnitude, result) && !tryRoundShortestForm(magnitude, result)) {
        result = roundExactly(magnitude);
    }
    return result;
}
char* writeScientific(char* out, const DecimalDigits& value) {
    *out++ = value.digits[0];
    if (value.count > 1) {
        *out++ = '.';
        std::memcpy(out, value.digits.data() + 1, value.count - 1);
        out += value.count - 1;
    }
    *out++ = 'E';
    return std::to_chars(out, out + 8, value.exponent - 1).ptr;
}

char* writeFixed(char* out, const DecimalDigits& value) {
    if (value.exponent <= 0) {
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', -value.exponent);
        out += -value.exponent;
        std::memcpy(out, value.digits.data(), value.count);
        return out + value.count;
    }
    const int integerDigits = value.exponent;
    const int copied = std::min(integerDigits, value.count);
    std::memcpy(out, value.digits.data(), copied);
    out += copied;
    if (copied < integerDigits) {
        std::memset(out, '0', integerDigits - copied);
        return out + (integerDigits - copied);
    }
    if (value.count > integerDigits) {
        *out++ = '.';
        std::memcpy(out, value.digits.data() + integerDigits, value.count - integerDigits);
        out += value.count - integerDigits;
    }
    return out;
}

std::string writeReal(double value, DecimalDigits (*round)(double magnitude)) {
    if (value == 0.0) {
        return "0";
    }
    // Not finite values never come from reading a text; they are written the platform's way.
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    const DecimalDigits rounded = round(std::fabs(value));
    std::array<char, 32> text{};
    char* out = text.data();
    if (value < 0) {
        *out++ = '-';
    }
    const bool scientific = rounded.exponent > kWrittenDigits || rounded.exponent < -3;
    out = scientific ? writeScientific(out, rounded) : writeFixed(out, rounded);
    return std::string(text.data(), out);
}

}  // namespace

std::string realToText(double value) { return writeReal(value, roundQuickly); }

std::string realToTextByExactRounding(double value) { return writeReal(value, roundExactly); }

namespace {

// The cut works on the written form so that it sees the same 15-digit value as the text.
bool cutWrittenReal(std::string_view written, std::int32_t& whole) {
    const auto exponent = written.find('E');
    if (exponent == std::string_view::npos) {
        return tryTextToInteger(written.substr(0, written.find('.')), whole);
    }
    // Scientific notation: below 0.0001 the whole number is 0; from 1E15 up it never fits.
    if (written[exponent + 1] == '-') {
        whole = 0;
        return true;
    }
    return false;
}

// The text a refused cut names: the characters before the point, or the whole scientific form.
std::string_view refusedWholeNumber(std::string_view written) {
    if (written.find('E') != std::string_view::npos) {
        return written;
    }
    return written.substr(0, written.find('.'));
}

}  // namespace

bool tryTruncateReal(double value, std::int32_t& whole) {
    return cutWrittenReal(realToText(value), whole);
}

std::int32_t truncateReal(double value) {
    const std::string written = realToText(value);
    std::int32_t whole = 0;
    if (!cutWrittenReal(written, whole)) {
        failInteger(refusedWholeNumber(written));
    }
    return whole;
}
