#include "core/site_report.h"

#include <algorithm>
#include <chrono>

#include "core/path_separators.h"

namespace {

int digits(std::string_view text) {
    int value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    return value;
}

std::size_t indexOf(SeriesId series) { return static_cast<std::size_t>(series); }

std::string whole(std::int64_t value) { return wholeText(value); }

// The peak's hour and mean, or two empty fields when the average day has no days.
void putPeak(const MeanPeak& peak, std::string& hour, std::string& mean) {
    if (peak.hour == 0) return;
    hour = whole(peak.hour);
    mean = meanText(peak.mean);
}

}  // namespace

DayKind kindOfDay(std::string_view countDate) {
    if (!isCountDate(countDate)) return DayKind::Undated;
    using namespace std::chrono;
    const year_month_day date{year(digits(countDate.substr(0, 4))),
                              month(static_cast<unsigned>(digits(countDate.substr(5, 2)))),
                              day(static_cast<unsigned>(digits(countDate.substr(8, 2))))};
    const weekday dayOfWeek{sys_days(date)};
    return dayOfWeek == Saturday || dayOfWeek == Sunday ? DayKind::WeekendDay : DayKind::Weekday;
}

std::string folderOfName(std::string_view name) {
    std::size_t end = name.size();
    // The name itself, then the separators before it.
    while (end > 0 && !isPathSeparator(name[end - 1])) --end;
#ifdef _WIN32
    // "C:mon.Sim" is in the current folder of drive C.
    if (end == 0 && name.size() >= 2 && name[1] == ':') return std::string(name.substr(0, 2));
#endif
    if (end == 0) return ".";
    while (end > 1 && isPathSeparator(name[end - 1])) --end;
#ifdef _WIN32
    // "C:\mon.Sim" is in the drive's top folder, "C:\".
    if (end == 2 && name[1] == ':' && isPathSeparator(name[2])) ++end;
#endif
    return std::string(name.substr(0, end));
}

std::string siteOfDay(std::string_view name, const DayDetails& details) {
    return details.site.empty() ? folderOfName(name) : details.site;
}

void AverageDay::add(const HourTable& table) {
    ++days_;
    for (const Series& series : kDaySeries) {
        OneBased<WideSum, kHours>& sums = hours_[indexOf(series.id)];
        for (int h = 1; h <= kHours; ++h) sums[h] += table[h].*series.count;
    }
}

ExactMean AverageDay::hourMean(int hour, SeriesId series) const {
    return {hours_[indexOf(series)][hour], days_};
}

ExactMean AverageDay::totalMean(SeriesId series) const {
    ExactMean mean{0, days_};
    for (const WideSum sum : hours_[indexOf(series)]) mean.sum += sum;
    return mean;
}

HourTable AverageDay::rounded() const {
    HourTable table;
    for (const Series& series : kDaySeries) {
        for (int h = 1; h <= kHours; ++h)
            table[h].*series.count = roundedMean(hourMean(h, series.id));
    }
    return table;
}

MeanPeak peakOf(const AverageDay& day, HourSpan span, SeriesId series) {
    MeanPeak peak;
    if (day.days() == 0) return peak;
    // Every hour's mean is over the same days, so the highest sum is the highest mean, exactly.
    for (int h = span.first; h <= span.last; ++h) {
        const ExactMean mean = day.hourMean(h, series);
        if (peak.hour == 0 || mean.sum > peak.mean.sum) peak = {h, mean};
    }
    return peak;
}

void SiteReport::add(std::string_view name, const DayDetails& details, const HourTable& table) {
    const std::string site = siteOfDay(name, details);
    const auto [at, added] = index_.try_emplace(site, sites_.size());
    if (added) sites_.emplace_back().site = site;
    SiteSummary& summary = sites_[at->second];

    const DayKind kind = kindOfDay(details.countDate);
    summary.everyDay.add(table);
    if (kind == DayKind::Weekday) summary.weekdays.add(table);
    if (kind == DayKind::WeekendDay) summary.weekendDays.add(table);
    if (kind != DayKind::Undated) {
        if (summary.firstDate.empty() || details.countDate < summary.firstDate) {
            summary.firstDate = details.countDate;
        }
        summary.lastDate = std::max(summary.lastDate, details.countDate);
    }
    if (!keepDays_) return;
    ReportedDay day{std::string(name), kind == DayKind::Undated ? "" : details.countDate, kind};
    for (const Series& series : kDaySeries) {
        const HourSeries counts = countsOf(table, series);
        day.totals[indexOf(series.id)] = summarise(counts).total;
        day.peaks[indexOf(series.id)] = peakIn(counts, kWholeDay);
    }
    summary.days.push_back(std::move(day));
}

ReportRow reportRowOf(const SiteSummary& site) {
    ReportRow row;
    row[0] = site.site;
    row[1] = whole(site.everyDay.days());
    row[2] = meanText(site.everyDay.totalMean(SeriesId::Cars));
    row[3] = meanText(site.everyDay.totalMean(SeriesId::People));
    row[4] = whole(site.weekdays.days());
    row[5] = meanText(site.weekdays.totalMean(SeriesId::Cars));
    row[6] = whole(site.weekendDays.days());
    row[7] = meanText(site.weekendDays.totalMean(SeriesId::Cars));
    putPeak(peakOf(site.peakDay(), kMorning, SeriesId::Cars), row[8], row[9]);
    putPeak(peakOf(site.peakDay(), kAfternoon, SeriesId::Cars), row[10], row[11]);
    return row;
}

std::vector<ReportedDay> daysByCountDate(const SiteSummary& site) {
    std::vector<ReportedDay> days = site.days;
    std::stable_sort(days.begin(), days.end(), [](const ReportedDay& a, const ReportedDay& b) {
        if (a.countDate.empty() || b.countDate.empty())
            return !a.countDate.empty() && b.countDate.empty();
        return a.countDate < b.countDate;
    });
    return days;
}
