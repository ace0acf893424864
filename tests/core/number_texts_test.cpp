// Tables of the telling texts and values of the number conversions.
#include "core/number_texts.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string integerMessage(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

std::string realMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

// The message of the EConvertError that action raises, or a marker when it raises none.
template <typename Action>
std::string convertErrorMessage(Action action) {
    try {
        action();
    } catch (const EConvertError& failure) {
        return failure.what();
    }
    return "<no EConvertError>";
}

// CTest names each case of a table by how GoogleTest prints it, so the cases print as their
// text and number, in at most kLongestName characters: texts of long digit runs print as their
// ends and length, and a case whose text and number together would be longer prints its text.
constexpr std::size_t kLongestName = 40;

std::string shown(const std::string& text) {
    constexpr std::size_t kLongestShown = 24;
    constexpr std::size_t kEndShown = 8;
    if (text.size() <= kLongestShown) {
        return "'" + text + "'";
    }
    return "'" + text.substr(0, kEndShown) + "..." + text.substr(text.size() - kEndShown) + "' (" +
           std::to_string(text.size()) + " characters)";
}

std::string shown(double value) {
    char digits[32];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    return std::string(digits, written.ptr);
}

// Prints "<subject><outcome>", or the subject alone when that would be too long a name.
void printName(std::ostream* out, const std::string& subject, const std::string& outcome) {
    *out << (subject.size() + outcome.size() <= kLongestName ? subject + outcome : subject);
}

// A text of a table of refused texts, printed by Shown.
struct TextCase {
    TextCase(const char* text) : text(text) {}
    TextCase(std::string text) : text(std::move(text)) {}
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << shown(c.text); }

// ---- textToInteger ----------------------------------------------------------------------------

struct IntegerCase {
    std::string text;
    std::int32_t value;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
    printName(out, shown(c.text), " is " + std::to_string(c.value));
}

class IntegerTextAccepted : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTextAccepted, ReadsTheValue) {
    EXPECT_EQ(textToInteger(GetParam().text), GetParam().value);
}

TEST_P(IntegerTextAccepted, ReadsTheValueWithoutRaising) {
    std::int32_t value = 42;
    ASSERT_TRUE(tryTextToInteger(GetParam().text, value));
    EXPECT_EQ(value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerTextAccepted,
    ::testing::Values(IntegerCase{"12", 12}, IntegerCase{"  12", 12}, IntegerCase{"+12", 12},
                      IntegerCase{"-12", -12}, IntegerCase{"007", 7}, IntegerCase{"-0", 0},
                      IntegerCase{"0", 0}, IntegerCase{"0000000000000000042", 42},
                      IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                      IntegerCase{"$1F", 31}, IntegerCase{"$1f", 31}, IntegerCase{"x1F", 31},
                      IntegerCase{"X1F", 31}, IntegerCase{"0x1F", 31}, IntegerCase{"0X1F", 31},
                      IntegerCase{"  $10", 16}, IntegerCase{"$000000001", 1},
                      IntegerCase{"$7FFFFFFF", 2147483647}, IntegerCase{"$FFFFFFFF", -1},
                      IntegerCase{"$80000000", std::numeric_limits<std::int32_t>::min()},
                      IntegerCase{"0x00000000FFFFFFFE", -2}));

class IntegerTextRefused : public ::testing::TestWithParam<TextCase> {};

TEST_P(IntegerTextRefused, FailsNamingTheWholeText) {
    const std::string& text = GetParam().text;
    EXPECT_EQ(convertErrorMessage([&] { textToInteger(text); }), integerMessage(text));
}

TEST_P(IntegerTextRefused, RefusesWithoutRaisingAndLeavesTheValue) {
    std::int32_t value = 42;
    EXPECT_FALSE(tryTextToInteger(GetParam().text, value));
    EXPECT_EQ(value, 42);
}

INSTANTIATE_TEST_SUITE_P(Texts, IntegerTextRefused,
                         ::testing::Values("", "   ", "12 ", "- 5", "-", "+", "$", "0x", "x",
                                           "-$10", "+$10", "$100000000", "$123456789", "$1G",
                                           "2147483648", "-2147483649", "4294967296", "21474836470",
                                           "99999999999", "1e3", "12.7", "1,5", "\t12", "12\t",
                                           "--5", "+-5", "00x1F", "0x-1", "12a"));

// ---- textToReal -------------------------------------------------------------------------------

struct RealCase {
    std::string text;
    double value;
};

void PrintTo(const RealCase& c, std::ostream* out) {
    printName(out, shown(c.text), " is " + shown(c.value));
}

class RealTextAccepted : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealTextAccepted, ReadsTheNearestDouble) {
    const double value = textToReal(GetParam().text);
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value)) << "sign of zero";
}

TEST_P(RealTextAccepted, ReadsTheNearestDoubleWithoutRaising) {
    double value = 42.0;
    ASSERT_EQ(tryTextToReal(GetParam().text, value), RealFailure::KNone);
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value)) << "sign of zero";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RealTextAccepted,
    ::testing::Values(
        RealCase{" 12.7 ", 12.7}, RealCase{"12.7", 12.7}, RealCase{"+.5", 0.5}, RealCase{".", 0.0},
        RealCase{"-.", -0.0}, RealCase{"-0", -0.0}, RealCase{"-0.000", -0.0}, RealCase{"5.", 5.0},
        RealCase{"5E", 5.0}, RealCase{"5e+", 5.0}, RealCase{"5e-", 5.0}, RealCase{"1e3", 1000.0},
        RealCase{".E5", 0.0}, RealCase{"0E4999", 0.0}, RealCase{"1E00000000002", 100.0},
        RealCase{"0.1", 0.1}, RealCase{"-12.7", -12.7},
        RealCase{"2.421072493769445", 2.421072493769445},
        RealCase{"1.7976931348623157e308", DBL_MAX}, RealCase{"2.2250738585072014E-308", DBL_MIN},
        RealCase{"4.9406564584124654E-324", 4.9406564584124654e-324},
        // Half the smallest subnormal is the border between it and zero.
        RealCase{"2.4703282292062328E-324", 4.9406564584124654e-324},
        RealCase{"2.4703282292062327E-324", 0.0}, RealCase{"-2.4703282292062327E-324", -0.0},
        RealCase{"1E-500", 0.0}, RealCase{"1E-0500", 0.0}, RealCase{"-1E-4999", -0.0},
        // Long digit runs: the exponent is weighed against the digits after the point.
        RealCase{"0." + std::string(400, '0') + "1E400", 0.1},
        RealCase{"1" + std::string(400, '0') + "E-400", 1.0},
        RealCase{"1" + std::string(5000, '0') + "E-4999", 10.0},
        RealCase{"0.000000000000000000000000000000000000000123456789", 1.23456789e-40},
        RealCase{"9007199254740993", 9007199254740992.0}));

class RealTextRefused : public ::testing::TestWithParam<TextCase> {};

TEST_P(RealTextRefused, FailsNamingTheWholeText) {
    const std::string& text = GetParam().text;
    EXPECT_EQ(convertErrorMessage([&] { textToReal(text); }), realMessage(text));
}

TEST_P(RealTextRefused, NamesTheFailureWithoutRaisingAndLeavesTheValue) {
    double value = 42.0;
    EXPECT_EQ(tryTextToReal(GetParam().text, value), RealFailure::KNotAReal);
    EXPECT_EQ(value, 42.0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RealTextRefused,
    ::testing::Values("", "   ", "-", "+", "E5", "e5", "1,5", "1.2.3", "--5", "+-5", "- 5", "5 .5",
                      "\t5", "5\t", "$10", "0x10", "INF", "NAN", "inf", "1E5000", "1E-5000",
                      "1E+5000", "1E05000", "1e5e",
                      // A zero mantissa reads as 0 whatever its exponent, but the exponent's digits
                      // still run past the limit.
                      "0E5000", "-0e05000", "0.0E+5000", ".0e-5000", "1e5.", "12.7x", "  12.7x ",
                      // Beyond the extended range: a text failure, not an overflow.
                      "1E4933", "-1E4933", "1.18974E4932", "1" + std::string(4933, '0'), "1E4999"));

// Sixteen or seventeen significant digits: more than a double holds exactly, so reading them by
// one division of the digits by a power of ten rounds twice and misses the nearest double for
// these texts. Each must read as the C library's correctly rounded strtod reads it.
class LongDecimalText : public ::testing::TestWithParam<std::string> {};

TEST_P(LongDecimalText, ReadsCorrectlyRounded) {
    const std::string& text = GetParam();
    const double nearest = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(textToReal(text), nearest);
    double value = 0.0;
    ASSERT_EQ(tryTextToReal(text, value), RealFailure::KNone);
    EXPECT_EQ(value, nearest);
}

INSTANTIATE_TEST_SUITE_P(Texts, LongDecimalText,
                         ::testing::Values("9.032765023411341", "-9.032765023411341",
                                           "98.89908347699305", "94606253952.78201",
                                           "9574235.521873189", "93999121.27495751",
                                           "923480.4828792741", "9594.835390167439",
                                           "967594935769.4545", "9.949318580509057",
                                           "+9180.481453705429", " 9280380.341175551 ",
                                           "9032765023411341", "0.12345678901234567"));

class RealTextBeyondDouble : public ::testing::TestWithParam<TextCase> {};

TEST_P(RealTextBeyondDouble, RaisesOverflow) {
    EXPECT_THROW(textToReal(GetParam().text), EOverflow);
}

TEST_P(RealTextBeyondDouble, NamesTheOverflowWithoutRaisingAndLeavesTheValue) {
    double value = 42.0;
    EXPECT_EQ(tryTextToReal(GetParam().text, value), RealFailure::KOverflow);
    EXPECT_EQ(value, 42.0);
}

INSTANTIATE_TEST_SUITE_P(Texts, RealTextBeyondDouble,
                         ::testing::Values("1E400", "1E500", "1E0500", "-1E400", "1E4931",
                                           "1.18973E4932", "1.7976931348623159e308",
                                           "1.79769313486232E308", "1" + std::string(400, '0')));

TEST(RealOverflow, IsNoConversionError) {
    // The grid check tells the two kinds apart, so neither may derive from the other.
    EXPECT_THROW(
        {
            try {
                textToReal("1E400");
            } catch (const EConvertError&) {
                FAIL() << "overflow raised as a conversion failure";
            }
        },
        EOverflow);
}

// ---- integerToText ----------------------------------------------------------------------------

class IntegerWriting : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerWriting, WritesPlainDecimalAndReadsBack) {
    EXPECT_EQ(integerToText(GetParam().value), GetParam().text);
    EXPECT_EQ(textToInteger(integerToText(GetParam().value)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, IntegerWriting,
    ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"7", 7}, IntegerCase{"-1", -1},
                      IntegerCase{"1000", 1000}, IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"-2147483648", std::numeric_limits<std::int32_t>::min()}));

// ---- realToText -------------------------------------------------------------------------------

class RealWriting : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealWriting, WritesFifteenDigitsGeneralFormat) {
    EXPECT_EQ(realToText(GetParam().value), GetParam().text);
}

TEST_P(RealWriting, TheExactRoundingAloneWritesTheSame) {
    EXPECT_EQ(realToTextByExactRounding(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RealWriting,
    ::testing::Values(
        RealCase{"0", 0.0}, RealCase{"0", -0.0}, RealCase{"12.7", 12.7}, RealCase{"-12.7", -12.7},
        RealCase{"0.5", 0.5}, RealCase{"8", 8.0}, RealCase{"100", 100.0}, RealCase{"0.1", 0.1},
        RealCase{"0.333333333333333", 1.0 / 3}, RealCase{"0.666666666666667", 2.0 / 3},
        RealCase{"999999999999999", 1e15 - 1}, RealCase{"1E15", 1e15}, RealCase{"0.0001", 1e-4},
        RealCase{"1E-5", 1e-5}, RealCase{"2.5E-5", 0.000025}, RealCase{"-2.5E-5", -0.000025},
        RealCase{"0.00012345", 0.00012345}, RealCase{"1", 0.9999999999999999},
        RealCase{"100", 99.99999999999999}, RealCase{"2147483647.5", 2147483647.5},
        RealCase{"-2147483648", -2147483648.0}, RealCase{"1.234E15", 1.234e15},
        RealCase{"1.5E20", 1.5e20}, RealCase{"1E20", 1e20},
        RealCase{"1.23456789012346E17", 123456789012345678.0}, RealCase{"1E100", 1e100},
        RealCase{"-1E-100", -1e-100}, RealCase{"4.94065645841247E-324", 5e-324},
        RealCase{"1.79769313486232E308", DBL_MAX}, RealCase{"-1.79769313486232E308", -DBL_MAX},
        RealCase{"2.2250738585072E-308", DBL_MIN},
        // Exactly 2.42107249376944499985...: the 18-digit form ends in 500, which rounds up.
        RealCase{"2.42107249376945", 2.421072493769445},
        // The shortest forms end in a 5 at the 16th digit, yet the exact values lie below the
        // midpoint: 9.2077548471060946E-236 and -5.6344714370695747E-263.
        RealCase{"9.20775484710609E-236", 9.207754847106095e-236},
        RealCase{"-5.63447143706957E-263", -5.634471437069575e-263}));

// realToText takes quicker routes than the exact rounding where they are sure to agree. These
// families aim at the places where a quicker route could go wrong; each holds many values.
// Their 16- and 17-digit significands times 10 to the power -320..279 stay normal and finite.
int anyExponent(std::mt19937_64& random) { return static_cast<int>(random() % 600) - 320; }

double decimal(std::uint64_t digits, const std::string& moreDigits, int exponent) {
    const std::string text = std::to_string(digits) + moreDigits + "e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

std::vector<double> typedDecimals(std::mt19937_64& random) {
    // A whole number of units of 1 down to 0.000001, the way counts are typed.
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 15);
        const std::uint64_t whole = random() % static_cast<std::uint64_t>(std::pow(10.0, digits));
        values.push_back(decimal(whole, "", -static_cast<int>(random() % 7)));
    }
    return values;
}

std::vector<double> nearFifteenDigitMidpoints(std::mt19937_64& random) {
    // Doubles within a few ulps of d1..d15 and a half at the 16th place, over the whole range.
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t digits = 100000000000000u + random() % 900000000000000u;
        double value = decimal(digits, "5", anyExponent(random));
        const int steps = static_cast<int>(random() % 9) - 4;
        for (int s = 0; s < std::abs(steps); ++s) {
            value = std::nextafter(value, steps > 0 ? INFINITY : 0.0);
        }
        values.push_back(value);
    }
    return values;
}

std::vector<double> shortestFormsOfSixteenAndSeventeenDigits(std::mt19937_64& random) {
    // Shortest forms whose 16th and 17th digits sit around one half of the 15th digit's unit.
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t digits = 100000000000000u + random() % 900000000000000u;
        const std::uint64_t tail = random() % 2 ? 4 + random() % 3 : 45 + random() % 11;
        values.push_back(decimal(digits, std::to_string(tail), anyExponent(random)));
    }
    return values;
}

std::vector<double> anyBitPatterns(std::mt19937_64& random) {
    // Subnormals, huge values, NaNs and infinities included.
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    return values;
}

std::vector<double> subnormals(std::mt19937_64& random) {
    // Significands of every length below the smallest normal double.
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t significand = random() >> (12 + random() % 52);
        values.push_back(std::ldexp(static_cast<double>(significand), -1074));
    }
    return values;
}

TEST(RealWritingRoutes, AgreeWithTheExactRounding) {
    std::mt19937_64 random(20240611);
    for (const auto& family :
         {typedDecimals, nearFifteenDigitMidpoints, shortestFormsOfSixteenAndSeventeenDigits,
          subnormals, anyBitPatterns}) {
        int mismatches = 0;
        for (const double magnitude : family(random)) {
            for (const double value : {magnitude, -magnitude}) {
                const std::string expected = realToTextByExactRounding(value);
                if (realToText(value) != expected && ++mismatches <= 5) {
                    ADD_FAILURE() << "value " << std::hexfloat << value << " written "
                                  << realToText(value) << ", exactly " << expected;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// A plain double parameter prints with 15 digits, which names 1e15 - 1 and 1e15 alike.
struct RoundTripCase {
    double value;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << shown(c.value); }

class RealRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RealRoundTrip, TextReadsBackAsTheFifteenDigitValue) {
    const double value = GetParam().value;
    const std::string text = realToText(value);
    const double back = textToReal(text);
    EXPECT_EQ(realToText(back), text);
    EXPECT_LE(std::fabs(back - value), std::fabs(value) * 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Values, RealRoundTrip,
                         ::testing::Values(RoundTripCase{0.1}, RoundTripCase{1.0 / 3},
                                           RoundTripCase{1e15 - 1}, RoundTripCase{1e15},
                                           RoundTripCase{1e-4}, RoundTripCase{1e-5},
                                           RoundTripCase{5e-324}, RoundTripCase{-123.456},
                                           RoundTripCase{6.02214076e23},
                                           RoundTripCase{1.0 / 7 * 1e-200}));

TEST(RealRoundTrip, LargestDoubleIsWrittenBeyondTheDoubleRange) {
    // Rounding up at the 15th digit carries DBL_MAX past itself: its text no longer reads.
    EXPECT_THROW(textToReal(realToText(DBL_MAX)), EOverflow);
}

// ---- truncateReal -----------------------------------------------------------------------------

struct TruncateCase {
    double value;
    std::int32_t result;
};

void PrintTo(const TruncateCase& c, std::ostream* out) {
    printName(out, shown(c.value), " cuts to " + std::to_string(c.result));
}

class TruncateFits : public ::testing::TestWithParam<TruncateCase> {};

TEST_P(TruncateFits, CutsTheFifteenDigitValueTowardsZero) {
    EXPECT_EQ(truncateReal(GetParam().value), GetParam().result);
}

TEST_P(TruncateFits, CutsTheSameWithoutRaising) {
    std::int32_t whole = 42;
    ASSERT_TRUE(tryTruncateReal(GetParam().value, whole));
    EXPECT_EQ(whole, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TruncateFits,
    ::testing::Values(TruncateCase{12.7, 12}, TruncateCase{-12.7, -12}, TruncateCase{0.5, 0},
                      TruncateCase{-0.5, 0}, TruncateCase{0.0, 0}, TruncateCase{-0.0, 0},
                      TruncateCase{8.0, 8}, TruncateCase{100.0, 100}, TruncateCase{1e-4, 0},
                      TruncateCase{1e-5, 0}, TruncateCase{0.000025, 0}, TruncateCase{-0.000025, 0},
                      TruncateCase{5e-324, 0}, TruncateCase{1.0 / 3, 0}, TruncateCase{2.0 / 3, 0},
                      TruncateCase{0.9999999999999999, 1}, TruncateCase{99.99999999999999, 100},
                      TruncateCase{2147483647.5, 2147483647},
                      TruncateCase{-2147483648.5, std::numeric_limits<std::int32_t>::min()},
                      TruncateCase{1.2 * 43, 51}, TruncateCase{15 / 2.0, 7}));

struct TruncateFailure {
    double value;
    std::string keptText;
};

void PrintTo(const TruncateFailure& c, std::ostream* out) {
    printName(out, shown(c.value), " fails as " + shown(c.keptText));
}

class TruncateRefused : public ::testing::TestWithParam<TruncateFailure> {};

TEST_P(TruncateRefused, FailsNamingTheWholeNumberText) {
    EXPECT_EQ(convertErrorMessage([&] { truncateReal(GetParam().value); }),
              integerMessage(GetParam().keptText));
}

TEST_P(TruncateRefused, RefusesWithoutRaisingAndLeavesTheValue) {
    std::int32_t whole = 42;
    EXPECT_FALSE(tryTruncateReal(GetParam().value, whole));
    EXPECT_EQ(whole, 42);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TruncateRefused,
    ::testing::Values(TruncateFailure{2147483648.0, "2147483648"},
                      TruncateFailure{-2147483649.0, "-2147483649"},
                      // Below 2^31, but fifteen digits round it up to 2147483648.
                      TruncateFailure{2147483647.999999, "2147483648"},
                      TruncateFailure{1e15 - 1, "999999999999999"}, TruncateFailure{1e15, "1E15"},
                      TruncateFailure{1.234e15, "1.234E15"}, TruncateFailure{1.5e20, "1.5E20"},
                      TruncateFailure{-1.5e20, "-1.5E20"}, TruncateFailure{1e20, "1E20"},
                      TruncateFailure{DBL_MAX, "1.79769313486232E308"}));

}  // namespace
