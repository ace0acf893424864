#include "core/site_report.h"

#include <algorithm>
#include <chrono>

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/";
#else
constexpr std::string_view kSeparators = "/";
#endif

bool IsSeparator(char c) { return kSeparators.find(c) != std::string_view::npos; }

int Digits(std::string_view text) {
    int value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    return value;
}

std::size_t At(SeriesId series) { return static_cast<std::size_t>(series); }

std::string Whole(std::int64_t value) { return WholeText(value); }

// The peak's hour and mean, or two empty fields when the average day has no days.
void PutPeak(const MeanPeak& peak, std::string& hour, std::string& mean) {
    if (peak.Hour == 0) return;
    hour = Whole(peak.Hour);
    mean = MeanText(peak.Mean);
}

}  // namespace

DayKind KindOfDay(std::string_view countDate) {
    if (!IsCountDate(countDate)) return DayKind::Undated;
    using namespace std::chrono;
    const year_month_day date{year(Digits(countDate.substr(0, 4))),
                              month(static_cast<unsigned>(Digits(countDate.substr(5, 2)))),
                              day(static_cast<unsigned>(Digits(countDate.substr(8, 2))))};
    const weekday dayOfWeek{sys_days(date)};
    return dayOfWeek == Saturday || dayOfWeek == Sunday ? DayKind::WeekendDay : DayKind::Weekday;
}

std::string FolderOfName(std::string_view name) {
    std::size_t end = name.size();
    // The name itself, then the separators before it.
    while (end > 0 && !IsSeparator(name[end - 1])) --end;
#ifdef _WIN32
    // "C:mon.Sim" is in the current folder of drive C.
    if (end == 0 && name.size() >= 2 && name[1] == ':') return std::string(name.substr(0, 2));
#endif
    if (end == 0) return ".";
    while (end > 1 && IsSeparator(name[end - 1])) --end;
#ifdef _WIN32
    // "C:\mon.Sim" is in the drive's top folder, "C:\".
    if (end == 2 && name[1] == ':' && IsSeparator(name[2])) ++end;
#endif
    return std::string(name.substr(0, end));
}

std::string SiteOfDay(std::string_view name, const DayDetails& details) {
    return details.site.empty() ? FolderOfName(name) : details.site;
}

void AverageDay::Add(const HourTable& table) {
    ++days_;
    for (const Series& series : kDaySeries) {
        OneBased<WideSum, kHours>& sums = hours_[At(series.id)];
        for (int h = 1; h <= kHours; ++h) sums[h] += table[h].*series.count;
    }
}

ExactMean AverageDay::HourMean(int hour, SeriesId series) const {
    return {hours_[At(series)][hour], days_};
}

ExactMean AverageDay::TotalMean(SeriesId series) const {
    ExactMean mean{0, days_};
    for (const WideSum sum : hours_[At(series)]) mean.Sum += sum;
    return mean;
}

HourTable AverageDay::Rounded() const {
    HourTable table;
    for (const Series& series : kDaySeries) {
        for (int h = 1; h <= kHours; ++h)
            table[h].*series.count = RoundedMean(HourMean(h, series.id));
    }
    return table;
}

MeanPeak PeakOf(const AverageDay& day, HourSpan span, SeriesId series) {
    MeanPeak peak;
    if (day.Days() == 0) return peak;
    // Every hour's mean is over the same days, so the highest sum is the highest mean, exactly.
    for (int h = span.First; h <= span.Last; ++h) {
        const ExactMean mean = day.HourMean(h, series);
        if (peak.Hour == 0 || mean.Sum > peak.Mean.Sum) peak = {h, mean};
    }
    return peak;
}

void SiteReport::Add(std::string_view name, const DayDetails& details, const HourTable& table) {
    const std::string site = SiteOfDay(name, details);
    const auto [at, added] = index_.try_emplace(site, sites_.size());
    if (added) sites_.emplace_back().Site = site;
    SiteSummary& summary = sites_[at->second];

    const DayKind kind = KindOfDay(details.countDate);
    summary.EveryDay.Add(table);
    if (kind == DayKind::Weekday) summary.Weekdays.Add(table);
    if (kind == DayKind::WeekendDay) summary.WeekendDays.Add(table);
    if (kind != DayKind::Undated) {
        if (summary.FirstDate.empty() || details.countDate < summary.FirstDate) {
            summary.FirstDate = details.countDate;
        }
        summary.LastDate = std::max(summary.LastDate, details.countDate);
    }
    if (!keepDays_) return;
    ReportedDay day{std::string(name), kind == DayKind::Undated ? "" : details.countDate, kind};
    for (const Series& series : kDaySeries) {
        const HourSeries counts = CountsOf(table, series);
        day.Totals[At(series.id)] = Summarise(counts).Total;
        day.Peaks[At(series.id)] = PeakIn(counts, kWholeDay);
    }
    summary.Days.push_back(std::move(day));
}

ReportRow ReportRowOf(const SiteSummary& site) {
    ReportRow row;
    row[0] = site.Site;
    row[1] = Whole(site.EveryDay.Days());
    row[2] = MeanText(site.EveryDay.TotalMean(SeriesId::Cars));
    row[3] = MeanText(site.EveryDay.TotalMean(SeriesId::People));
    row[4] = Whole(site.Weekdays.Days());
    row[5] = MeanText(site.Weekdays.TotalMean(SeriesId::Cars));
    row[6] = Whole(site.WeekendDays.Days());
    row[7] = MeanText(site.WeekendDays.TotalMean(SeriesId::Cars));
    PutPeak(PeakOf(site.PeakDay(), kMorning, SeriesId::Cars), row[8], row[9]);
    PutPeak(PeakOf(site.PeakDay(), kAfternoon, SeriesId::Cars), row[10], row[11]);
    return row;
}

std::vector<ReportedDay> DaysByCountDate(const SiteSummary& site) {
    std::vector<ReportedDay> days = site.Days;
    std::stable_sort(days.begin(), days.end(), [](const ReportedDay& a, const ReportedDay& b) {
        if (a.CountDate.empty() || b.CountDate.empty())
            return !a.CountDate.empty() && b.CountDate.empty();
        return a.CountDate < b.CountDate;
    });
    return days;
}
