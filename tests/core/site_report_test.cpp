// A site's days summed up: days grouped by site in the order the sites first appear, exact means
// with one decimal, weekdays and weekend days by the count date, and the average weekday's peaks.
#include "core/site_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/exact_means.h"

namespace {

constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

// ---- Means -------------------------------------------------------------------------------------

struct MeanCase {
    const char* name;
    WideSum sum;
    std::int64_t count;
    const char* text;
    std::int32_t rounded;
};

void PrintTo(const MeanCase& c, std::ostream* out) { *out << c.name; }

class MeanTest : public ::testing::TestWithParam<MeanCase> {};

TEST_P(MeanTest, WithOneDecimalAndWhole) {
    const ExactMean mean{GetParam().sum, GetParam().count};
    EXPECT_EQ(meanText(mean), GetParam().text);
    EXPECT_EQ(roundedMean(mean), GetParam().rounded);
}

// Means in doubles round 101.05, 0.15 and -0.15 towards zero, as their binary fractions lie just
// below the half.
const MeanCase kMeanCases[] = {
    {"NoValues", 0, 0, "", 0},
    {"OneDecimalAlready", 29415, 10, "2941.5", 2942},
    {"HalfOfATenthUp", 2021, 20, "101.1", 101},
    {"SmallHalfUp", 3, 20, "0.2", 0},
    {"NegativeHalfAwayFromZero", -3, 20, "-0.2", 0},
    {"NegativeWholeHalf", -5, 2, "-2.5", -3},
    {"JustBelowTheHalf", 2, 30, "0.1", 0},
    {"NegativeRoundingToZeroHasNoSign", -1, 30, "0.0", 0},
    {"LargestCountOverManyDays", WideSum{kMax32} * 1'000'000'000'000, 1'000'000'000'000,
     "2147483647.0", 2147483647},
};

INSTANTIATE_TEST_SUITE_P(Means, MeanTest, ::testing::ValuesIn(kMeanCases));

// A day's total reaches 24 x (2^31 - 1); the sums of many such days stay exact.
TEST(MeanTest, DailyTotalsOfTheLargestCountsOverManyDays) {
    const std::int64_t days = 1'000'000'000'000;
    EXPECT_EQ(meanText({WideSum{kMax32} * 24 * days + days / 2, days}), "51539607528.5");
    EXPECT_EQ(meanText({WideSum{-kMax32 - 1} * 24 * days, days}), "-51539607552.0");
    EXPECT_EQ(roundedMean({WideSum{-kMax32 - 1} * 3, 3}), -kMax32 - 1);
}

// ---- Days, dates and folders -------------------------------------------------------------------

struct KindCase {
    const char* date;
    DayKind kind;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << '"' << c.date << '"'; }

class DayKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(DayKindTest, ByTheCountDatesDayOfTheWeek) {
    EXPECT_EQ(kindOfDay(GetParam().date), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Dates, DayKindTest,
                         ::testing::Values(KindCase{"2026-05-04", DayKind::Weekday},     // Monday
                                           KindCase{"2026-05-08", DayKind::Weekday},     // Friday
                                           KindCase{"2026-05-09", DayKind::WeekendDay},  // Saturday
                                           KindCase{"2026-05-10", DayKind::WeekendDay},  // Sunday
                                           KindCase{"2000-02-29", DayKind::Weekday},     // Tuesday
                                           KindCase{"0001-01-01", DayKind::Weekday},     // Monday
                                           KindCase{"", DayKind::Undated},
                                           KindCase{"2026-02-29", DayKind::Undated},
                                           KindCase{"2026-5-9", DayKind::Undated}));

struct FolderCase {
    const char* name;
    const char* folder;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class FolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderTest, AsDirnameHasIt) { EXPECT_EQ(folderOfName(GetParam().name), GetParam().folder); }

const FolderCase kFolderCases[] = {
    {"mon.Sim", "."},
    {"site-4/mon.Sim", "site-4"},
    {"./mon.Sim", "."},
    {"a//b///mon.Sim", "a//b"},
    {"/data/site-4/mon.Sim", "/data/site-4"},
    {"/mon.Sim", "/"},
    {"//mon.Sim", "/"},
    {"../up/mon.Sim", "../up"},
#ifdef _WIN32
    {"site-4\\mon.Sim", "site-4"},
    {"C:\\mon.Sim", "C:\\"},
    {"C:mon.Sim", "C:"},
#else
    {"site\\4.Sim", "."},  // a backslash is a character of the name here
#endif
};

INSTANTIATE_TEST_SUITE_P(Names, FolderTest, ::testing::ValuesIn(kFolderCases));

// ---- The report --------------------------------------------------------------------------------

// A day: its file's name, its details' site and count date, and its counts by hour (hours not
// named count 0).
struct Day {
    std::string name;
    std::string site;
    std::string date;
    std::map<int, std::int32_t> cars;
    std::map<int, std::int32_t> people;
};

HourTable tableOf(const Day& day) {
    HourTable table;
    for (const auto& [hour, count] : day.cars) table[hour].cars = count;
    for (const auto& [hour, count] : day.people) table[hour].people = count;
    return table;
}

void addAll(SiteReport& report, const std::vector<Day>& days) {
    for (const Day& day : days) {
        DayDetails details;
        details.site = day.site;
        details.countDate = day.date;
        report.add(day.name, details, tableOf(day));
    }
}

// Three sites, their days interleaved:
// - "Main Street": Monday to Wednesday (one of them kept in the folder "north"), a Saturday, a
//   Sunday and a day without a count date. The weekdays' hours 8 and 9 tie at 300 cars; the
//   weekend's hour 11 and the undated day's hour 8 would move the morning peak if they counted.
// - "north" (no details): 20 days without count dates, whose means round at a half of a tenth.
// - "Depot": a single Thursday, its peaks at hours 12 and 24.
std::vector<Day> threeSites() {
    std::vector<Day> days = {
        {"main/2026-05-04.Sim",
         "Main Street",
         "2026-05-04",
         {{8, 310}, {9, 290}, {17, 401}},
         {{8, 50}}},
        {"north/count-01.Sim", "", "", {{3, 1}, {13, 100}, {14, 1}}, {{20, -1}}},
        {"main/2026-05-05.Sim",
         "Main Street",
         "2026-05-05",
         {{8, 290}, {9, 310}, {17, 380}},
         {{8, 50}}},
        {"depot/thursday.Sim", "Depot", "2026-05-07", {{12, 7}, {24, 7}}, {{1, 3}}},
    };
    for (int d = 2; d <= 20; ++d) {
        // Appended, not joined with "+": GCC 12 for Windows takes that for an overlapping copy.
        std::string name = "north/count-";
        if (d < 10) name += '0';
        name += std::to_string(d);
        name += ".Sim";
        Day day{name, "", "", {{13, 100}}, {}};
        // Three days with a car at hour 3 and a person less at hour 20, 18 with one at hour 14.
        if (d <= 3) day.cars[3] = 1;
        if (d <= 3) day.people[20] = -1;
        if (d <= 18) day.cars[14] = 1;
        days.push_back(day);
    }
    const std::vector<Day> rest = {
        {"north/2026-05-06.Sim",
         "Main Street",
         "2026-05-06",
         {{8, 300}, {9, 300}, {17, 390}},
         {{8, 50}}},
        {"main/extra.Sim", "Main Street", "", {{8, 1000}}, {}},
        {"main/2026-05-09.Sim", "Main Street", "2026-05-09", {{11, 500}}, {{12, 80}}},
        {"main/2026-05-10.Sim", "Main Street", "2026-05-10", {{11, 451}}, {{12, 81}}},
    };
    days.insert(days.end(), rest.begin(), rest.end());
    return days;
}

std::string joined(const ReportRow& row) {
    std::string line;
    for (const std::string& field : row) line += (line.empty() ? "" : ",") + field;
    return line;
}

TEST(SiteReportTest, ThreeSitesInTheOrderTheyFirstAppear) {
    SiteReport report;
    addAll(report, threeSites());
    std::vector<std::string> rows;
    for (const SiteSummary& site : report.sites()) rows.push_back(joined(reportRowOf(site)));
    // Main Street: 6 days, 4922 cars and 311 people; weekdays 1001, 980 and 990 cars, the weekend
    // 500 and 451; the weekdays' morning peak the first of hours 8 and 9 (900 cars each), their
    // afternoon peak hour 17 (1171 cars). north: 2021 cars, -3 people, over all 20 days.
    const std::vector<std::string> expected = {
        "Main Street,6,820.3,51.8,3,990.3,2,475.5,8,300.0,17,390.3",
        "north,20,101.1,-0.2,0,,0,,3,0.2,13,100.0",
        "Depot,1,14.0,3.0,1,14.0,0,,12,7.0,24,7.0",
    };
    EXPECT_EQ(rows, expected);
}

TEST(SiteReportTest, SitesWithDatesButNoWeekdayHaveNoPeaks) {
    SiteReport report;
    addAll(report, {{"sat.Sim", "Park", "2026-05-09", {{10, 40}}, {}},
                    {"undated.Sim", "Park", "", {{10, 60}}, {}}});
    ASSERT_EQ(report.sites().size(), 1u);
    EXPECT_EQ(joined(reportRowOf(report.sites()[0])), "Park,2,50.0,0.0,0,,1,40.0,,,,");
}

TEST(SiteReportTest, KeptDaysGiveTheTableAndThePeriod) {
    SiteReport report(true);
    addAll(report, threeSites());
    const SiteSummary& main = report.sites()[0];
    EXPECT_EQ(main.firstDate, "2026-05-04");
    EXPECT_EQ(main.lastDate, "2026-05-10");
    EXPECT_EQ(report.sites()[1].firstDate, "");

    std::vector<std::string> order;
    for (const ReportedDay& day : daysByCountDate(main)) order.push_back(day.file);
    const std::vector<std::string> byDate = {"main/2026-05-04.Sim",  "main/2026-05-05.Sim",
                                             "north/2026-05-06.Sim", "main/2026-05-09.Sim",
                                             "main/2026-05-10.Sim",  "main/extra.Sim"};
    EXPECT_EQ(order, byDate);

    const ReportedDay& monday = main.days[0];
    EXPECT_EQ(monday.kind, DayKind::Weekday);
    EXPECT_EQ(monday.totals[0], 1001);
    EXPECT_EQ(monday.totals[1], 50);
    EXPECT_EQ(monday.peaks[0], (HourPeak{17, 401}));
    EXPECT_EQ(main.days[4].kind, DayKind::WeekendDay);

    // The average days the chart draws: each hour's mean, rounded.
    EXPECT_EQ(main.weekdays.rounded()[17].cars, 390);
    EXPECT_EQ(main.weekendDays.rounded()[11].cars, 476);
    EXPECT_EQ(main.weekendDays.rounded()[12].people, 81);
}

TEST(SiteReportTest, WithoutKeepingDaysNoTableGrows) {
    SiteReport report;
    addAll(report, threeSites());
    for (const SiteSummary& site : report.sites()) EXPECT_TRUE(site.days.empty()) << site.site;
}

}  // namespace
