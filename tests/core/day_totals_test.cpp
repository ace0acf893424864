// The line of the day's totals and peaks under the grid, and the grouped digits it writes.
#include "core/day_totals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <string>

#include "core/day_summary.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct TotalsCase {
    const char* name;
    // People come first in an entry, while the line under test writes cars first, so swapped
    // fields show up as swapped totals.
    std::map<int, HourEntry> hours;  // {people, cars}; the hours not named count `others`
    HourEntry others;
    std::string line;
};

void PrintTo(const TotalsCase& c, std::ostream* out) { *out << c.name; }

class DayTotalsTextTest : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(DayTotalsTextTest, NamesTotalsAndPeaks) {
    HourTable table;
    for (int hour = 1; hour <= kHours; ++hour) {
        // A named hour replaces `others` completely: both its counts come from the map, even where
        // one of them is the same.
        const auto named = GetParam().hours.find(hour);
        table[hour] = named != GetParam().hours.end() ? named->second : GetParam().others;
    }
    EXPECT_EQ(DayTotalsText(table), GetParam().line);
}

// In ABusyDay the cars are 22 * 114 + 104 + 330 = 2,942 and the people 22 * 48 + 50 + 140 = 1,246.
// Cars and people have separate peaks: in TheFirstOfEqualPeaks cars peak at hour 20 with 8, people
// at hour 5, the earlier of two hours with 9. In NegativeCounts hour 1 is the first of the 23
// hours at -1.
INSTANTIATE_TEST_SUITE_P(
    Days, DayTotalsTextTest,
    ::testing::Values(
        // 22 hours of 114 cars and 48 people, hour 1 with 104 and 50, hour 18 the peak.
        TotalsCase{"ABusyDay",
                   {{1, {50, 104}}, {18, {140, 330}}},
                   {48, 114},
                   "Cars 2,942   People 1,246   Peak: cars hour 18 (330), people hour 18 (140)"},
        TotalsCase{
            "AnEmptyDay", {}, {}, "Cars 0   People 0   Peak: cars hour 1 (0), people hour 1 (0)"},
        TotalsCase{"TheFirstOfEqualPeaks",
                   {{5, {9, 7}}, {9, {9, 7}}, {20, {1, 8}}},
                   {},
                   "Cars 22   People 19   Peak: cars hour 20 (8), people hour 5 (9)"},
        TotalsCase{"NegativeCounts",
                   {{3, {-2000, -1500}}},
                   {-1, -1},
                   "Cars -1,523   People -2,023   Peak: cars hour 1 (-1), people hour 1 (-1)"},
        TotalsCase{"TheLargestCountsIn64Bits",
                   {},
                   {kMax, kMax},
                   "Cars 51,539,607,528   People 51,539,607,528   "
                   "Peak: cars hour 1 (2,147,483,647), people hour 1 (2,147,483,647)"}));

// The sign is no digit of a group, so -999 takes no comma. The smallest 64-bit value has no
// positive counterpart in the same type, so negating it before grouping would overflow.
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
    for (const auto& [value, text] : cases) EXPECT_EQ(GroupedWholeText(value), text) << value;
}

}  // namespace
