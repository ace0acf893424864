// The one set of rules for which texts are whole numbers or reals, and how numbers are written.
// Texts are UTF-8; only ASCII characters have a meaning in a number. The decimal point is always
// ".".
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A text that is not a number of the asked kind.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A real text whose value does not fit a double.
class EOverflow : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a decimal or hexadecimal ($, x, X, 0x, 0X) signed 32-bit integer, leading blanks allowed.
// Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t textToInteger(const std::string& text);

// Reads a real: blanks, sign, digits, optional point and fraction, optional exponent, blanks.
// Throws EConvertError "'<text>' is not a valid floating point value", or EOverflow when the
// value is beyond the double range.
double textToReal(const std::string& text);

// Decimal digits with a leading "-" for negative values; never fails.
std::string integerToText(std::int32_t value);

// General format with 15 significant digits: fixed notation from 0.0001 up to below 1E15,
// scientific notation otherwise; never fails.
std::string realToText(double value);

// Cuts towards zero the value rounded to 15 significant digits.
// Throws EConvertError when the result does not fit a signed 32-bit integer.
std::int32_t truncateReal(double value);

// The same readings without raising, for callers that expect bad texts (the grid check). The
// raising forms above are thin wrappers of these, so both follow one set of rules. Each sets its
// result only when it succeeds.

// False where textToInteger raises.
bool tryTextToInteger(std::string_view text, std::int32_t& value);

// Which failure textToReal raises for a text, or KNone when it reads.
enum class RealFailure { KNone, KNotAReal, KOverflow };

RealFailure tryTextToReal(std::string_view text, double& value);

// False where truncateReal raises.
bool tryTruncateReal(double value, std::int32_t& whole);

// realToText by the two-step rounding of the exact value alone. realToText takes quicker routes
// where they are sure to give the same text; tests and the fuzzer hold them to this one.
std::string realToTextByExactRounding(double value);
