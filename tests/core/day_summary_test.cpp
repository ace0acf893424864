// The day's numbers on the sheet: totals in 64 bits, the first peak, shares with one decimal,
// and the whole-number ticks of the chart's axis.
#include "core/day_summary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <string>

void PrintTo(const SeriesSummary& s, std::ostream* out) {
    *out << "total " << s.total << ", peak " << s.peakCount << " at hour " << s.peakHour;
}

void PrintTo(const HourPeak& p, std::ostream* out) { *out << p.count << " at hour " << p.hour; }

void PrintTo(const AxisTicks& t, std::ostream* out) {
    *out << t.low << " to " << t.high << " by " << t.step;
}

namespace {

// With every hour at this value the day's total is 24 times the 32-bit limit, so a total summed in
// 32 bits would overflow.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct DayCase {
    const char* name;
    std::map<int, std::int32_t> counts;  // hours not named count 0 ...
    std::int32_t others;                 // ... or this
    // In the order total, peak hour, peak count: {120, 8, 120} is a total of 120 with the peak of
    // 120 at hour 8.
    SeriesSummary summary;
    // Only the hours listed here are compared. An empty text is the expected share when the day's
    // total is zero, because there is nothing to divide by.
    std::map<int, std::string> shares;  // hour -> share text
};

void PrintTo(const DayCase& c, std::ostream* out) { *out << c.name; }

HourSeries seriesFor(const DayCase& c) {
    HourSeries counts;
    for (int h = 1; h <= kHours; ++h) counts[h] = c.counts.contains(h) ? c.counts.at(h) : c.others;
    return counts;
}

class DaySummaryTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(DaySummaryTest, TotalAndPeak) {
    EXPECT_EQ(summarise(seriesFor(GetParam())), GetParam().summary);
}

TEST_P(DaySummaryTest, Shares) {
    const HourSeries counts = seriesFor(GetParam());
    const std::int64_t total = summarise(counts).total;
    for (const auto& [hour, share] : GetParam().shares) {
        EXPECT_EQ(shareText(counts[hour], total), share) << "hour " << hour;
    }
}

// Shares round halves away from zero: 1 of 16 is 6.25 and shows "6.3", 15 of 16 is 93.75 and shows
// "93.8". In AllNegative the total is -5 + 23 * -10 = -235, so hour 1 has the peak and the smaller
// share, -5 / -235 = 2.1. In the tiny case -1 of 100000 is -0.001 percent, which must round to
// "0.0" and not "-0.0".
INSTANTIATE_TEST_SUITE_P(
    Days, DaySummaryTest,
    ::testing::Values(
        DayCase{"AllZeros", {}, 0, {0, 1, 0}, {{1, ""}, {24, ""}}},
        DayCase{"OneBusyHour", {{8, 120}}, 0, {120, 8, 120}, {{8, "100.0"}, {1, "0.0"}}},
        DayCase{"HalvesRoundAwayFromZero",
                {{1, 1}, {2, 15}},
                0,
                {16, 2, 15},
                {{1, "6.3"}, {2, "93.8"}}},
        DayCase{"TiesGiveTheFirstHour",
                {{3, 10}, {5, 30}, {17, 30}},
                0,
                {70, 5, 30},
                {{3, "14.3"}, {5, "42.9"}, {17, "42.9"}}},
        DayCase{"AllNegative", {{1, -5}}, -10, {-235, 1, -5}, {{1, "2.1"}, {2, "4.3"}}},
        DayCase{"NegativeHourInAPositiveDay",
                {{1, 30}, {2, -10}},
                0,
                {20, 1, 30},
                {{1, "150.0"}, {2, "-50.0"}}},
        DayCase{"TinyNegativeShareIsZeroWithoutSign",
                {{1, -1}, {2, 100001}},
                0,
                {100000, 2, 100001},
                {{1, "0.0"}, {2, "100.0"}}},
        DayCase{"SumToZeroHasNoShares", {{1, 7}, {2, -7}}, 0, {0, 1, 7}, {{1, ""}, {2, ""}}},
        DayCase{"LargestEverywhere", {}, kMax, {24LL * kMax, 1, kMax}, {{1, "4.2"}}},
        DayCase{"SmallestEverywhere", {}, kMin, {24LL * kMin, 1, kMin}, {{24, "4.2"}}}));

struct PeaksCase {
    const char* name;
    std::map<int, std::int32_t> counts;  // hours not named count `others`
    std::int32_t others;
    // Each is an hour and then its count. The day's peak is the higher of the two halves, and the
    // morning's when they are equal.
    HourPeak morning, afternoon, day;
};

void PrintTo(const PeaksCase& c, std::ostream* out) { *out << c.name; }

class PeakInTest : public ::testing::TestWithParam<PeaksCase> {};

TEST_P(PeakInTest, FindsTheFirstHighestHourOfEachSpan) {
    const PeaksCase& c = GetParam();
    HourSeries counts;
    for (int h = 1; h <= kHours; ++h) counts[h] = c.counts.contains(h) ? c.counts.at(h) : c.others;
    EXPECT_EQ(peakIn(counts, kMorning), c.morning);
    EXPECT_EQ(peakIn(counts, kAfternoon), c.afternoon);
    EXPECT_EQ(peakIn(counts, kWholeDay), c.day);
}

// AllNegative fails if a search starts from a count of 0 instead of from the span's first hour. In
// Extremes hours 1 and 13 hold the smallest count, so the first highest hour is the second of each
// half, 2 and 14.
INSTANTIATE_TEST_SUITE_P(
    Days, PeakInTest,
    ::testing::Values(
        PeaksCase{"AllZeros", {}, 0, {1, 0}, {13, 0}, {1, 0}},
        // A morning peak smaller than the afternoon's is a peak of its own.
        PeaksCase{"MorningAndAfternoon", {{9, 80}, {17, 95}}, 0, {9, 80}, {17, 95}, {17, 95}},
        PeaksCase{"LastHourOfEachHalf", {{12, 5}, {24, 6}}, 0, {12, 5}, {24, 6}, {24, 6}},
        PeaksCase{"TiesGiveTheFirstHour",
                  {{3, 30}, {5, 30}, {14, 30}, {20, 30}},
                  0,
                  {3, 30},
                  {14, 30},
                  {3, 30}},
        PeaksCase{"AllNegative", {{2, -3}, {23, -1}}, -10, {2, -3}, {23, -1}, {23, -1}},
        PeaksCase{"Extremes", {{1, kMin}, {13, kMin}}, kMax, {2, kMax}, {14, kMax}, {2, kMax}}));

TEST(ClockIntervalTest, EachHourIsItsStretchOfTheClock) {
    EXPECT_EQ(clockIntervalText(1), "00:00-01:00");
    EXPECT_EQ(clockIntervalText(10), "09:00-10:00");
    EXPECT_EQ(clockIntervalText(11), "10:00-11:00");
    EXPECT_EQ(clockIntervalText(24), "23:00-24:00");
}

struct TicksCase {
    const char* name;
    std::int64_t lowest, highest;
    int maxTicks;
    // In the order low, high, step. Low and high are multiples of the step and the range between
    // them takes in zero.
    AxisTicks ticks;
};

void PrintTo(const TicksCase& c, std::ostream* out) { *out << c.name; }

class WholeNumberTicksTest : public ::testing::TestWithParam<TicksCase> {};

TEST_P(WholeNumberTicksTest, CoverZeroAndTheValuesInFewEnoughSteps) {
    const TicksCase& c = GetParam();
    EXPECT_EQ(wholeNumberTicks(c.lowest, c.highest, c.maxTicks), c.ticks);
}

// The step is the smallest of those tried here that keeps within maxTicks, counting both ends: 0
// to 120 by 20 is 7 ticks, by 10 it would be 13. A limit of 1 is raised to 3, so 0 to 5 goes by 5,
// since steps of 2 would need the four ticks 0, 2, 4, 6. The last two ranges end beyond 32 bits,
// so the ends must be 64-bit.
INSTANTIATE_TEST_SUITE_P(
    Ranges, WholeNumberTicksTest,
    ::testing::Values(TicksCase{"EmptyDay", 0, 0, 5, {0, 1, 1}},
                      TicksCase{"Positive", 0, 120, 7, {0, 120, 20}},
                      TicksCase{"AwayFromZeroStillShowsZero", 40, 95, 11, {0, 100, 10}},
                      TicksCase{"BothSides", -10, 30, 5, {-10, 30, 10}},
                      TicksCase{"FewTicksTakenAsThree", 0, 5, 1, {0, 5, 5}},
                      TicksCase{"LargestCount", 0, kMax, 11, {0, 2500000000LL, 500000000}},
                      TicksCase{
                          "WholeRange", kMin, kMax, 5, {-4000000000LL, 4000000000LL, 2000000000}}));

TEST(WholeNumberTicksTest, ValuesRunFromLowToHigh) {
    EXPECT_EQ((AxisTicks{-10, 30, 10}.values()), (std::vector<std::int64_t>{-10, 0, 10, 20, 30}));
}

// The grouped digits that the notice of a paste and the paste's reading of grouped counts use.
TEST(GroupedWholeText, GroupsDigitsInThrees) {
    const std::map<std::int64_t, std::string> cases{
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {123456, "123,456"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(groupedWholeText(value), text) << value;
}

}  // namespace
