// A site's days summed up, as an office reports a site: its average day, its average weekday
// against its average weekend day, and the hours when an average weekday peaks.
//
// Days are grouped by site: the site of the day's details, or for a day without one the folder
// its file's name holds ("site-4" for "site-4/mon.Sim", "." for a name without a folder), in the
// order the sites first appear. A day is a weekday when its count date falls on Monday to
// Friday, a weekend day on Saturday or Sunday, and neither without a count date. Every mean is
// worked out exactly (exact_means.h) and written with one decimal, rounded half away from zero.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/day_details.h"
#include "core/day_series.h"
#include "core/day_summary.h"
#include "core/exact_means.h"
#include "core/hour_table.h"

// The report's CSV columns, one row a site.
inline constexpr std::array<std::string_view, 12> kReportColumns = {
    "site",         "days",
    "cars_per_day", "people_per_day",
    "weekdays",     "cars_per_weekday",
    "weekend_days", "cars_per_weekend_day",
    "am_peak_hour", "am_peak_cars",
    "pm_peak_hour", "pm_peak_cars",
};
using ReportRow = std::array<std::string, kReportColumns.size()>;

enum class DayKind { Undated, Weekday, WeekendDay };

// What the count date makes of a day: Monday to Friday a weekday, Saturday and Sunday a weekend
// day; a text that is no count date (isCountDate), the empty one among them, leaves it undated.
DayKind kindOfDay(std::string_view countDate);

// The folder of a file's name as given, as `dirname` has it: "site-4" for "site-4/mon.Sim",
// "/data" for "/data/mon.Sim", "/" for "/mon.Sim" and "." for "mon.Sim". On Windows "\" separates
// folders too, and "C:" is the folder of "C:mon.Sim".
std::string folderOfName(std::string_view name);

// The day's site: its details' site, or its folder when that is empty.
std::string siteOfDay(std::string_view name, const DayDetails& details);

// The sums of each hour over some of a site's days, for each series: the average day of those
// days.
class AverageDay {
public:
    void add(const HourTable& table);
    std::int64_t days() const { return days_; }
    // The mean of one hour over the days.
    ExactMean hourMean(int hour, SeriesId series) const;
    // The mean of the days' totals.
    ExactMean totalMean(SeriesId series) const;
    // Each hour's mean, rounded to a whole count (a chart's bars).
    HourTable rounded() const;

private:
    std::int64_t days_ = 0;
    std::array<OneBased<WideSum, kHours>, kSeriesCount> hours_{};
};

// The first hour of a span with the highest mean, and that mean; hour 0 when there are no days.
struct MeanPeak {
    int hour = 0;
    ExactMean mean;
};
MeanPeak peakOf(const AverageDay& day, HourSpan span, SeriesId series);

// One day in a site's table of days.
struct ReportedDay {
    std::string file;       // the name as given
    std::string countDate;  // YYYY-MM-DD, or empty
    DayKind kind = DayKind::Undated;
    std::array<std::int64_t, kSeriesCount> totals{};
    std::array<HourPeak, kSeriesCount> peaks{};  // of the whole day
};

struct SiteSummary {
    std::string site;
    AverageDay everyDay;
    AverageDay weekdays;
    AverageDay weekendDays;
    // The first and the last count date among the days; empty when none has one.
    std::string firstDate;
    std::string lastDate;
    // The days in the order they were added, when the report keeps them.
    std::vector<ReportedDay> days;

    // The average day whose peaks the report gives: the average weekday's, or over all the days
    // when none of them has a count date.
    const AverageDay& peakDay() const { return firstDate.empty() ? everyDay : weekdays; }
};

class SiteReport {
public:
    // `keepDays`: whether each site keeps its table of days (for the printed report), which
    // costs memory with the number of days; the sums alone do not grow with it.
    explicit SiteReport(bool keepDays = false) : keepDays_(keepDays) {}

    // Adds the day `name` with the details Load takes for it (detailsAsLoaded) and its counts.
    void add(std::string_view name, const DayDetails& details, const HourTable& table);

    // The sites in the order they first appeared.
    const std::vector<SiteSummary>& sites() const { return sites_; }

private:
    bool keepDays_;
    std::vector<SiteSummary> sites_;
    std::unordered_map<std::string, std::size_t> index_;
};

// The site's row of the CSV, a field a column of kReportColumns: the means empty where there are
// no such days, the peaks empty where the average day they come from has none.
ReportRow reportRowOf(const SiteSummary& site);

// The days of a site with count dates first, in the order of their dates, then those without,
// each in the order they were added.
std::vector<ReportedDay> daysByCountDate(const SiteSummary& site);
