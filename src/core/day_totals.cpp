/*
 * Builds the totals and the peaks as two texts in one pass over kDaySeries and joins them at the
 * end, so both name the series in the same order. Each series' counts are copied out of the table
 * and handed to Summarise.
 */
#include "core/day_totals.h"

#include <cctype>

#include "core/day_series.h"
#include "core/day_summary.h"

namespace {

std::string LowerCase(std::string_view label) {
    std::string lower(label);
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the unsigned cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

SeriesSummary SummaryOf(const HourTable& table, const Series& series) {
    HourSeries counts;
    for (int hour = 1; hour <= kHours; ++hour) counts[hour] = table[hour].*series.count;
    return Summarise(counts);
}

}  // namespace

std::string DayTotalsText(const HourTable& table) {
    std::string totals;
    std::string peaks = "Peak: ";
    for (const Series& series : kDaySeries) {
        const SeriesSummary summary = SummaryOf(table, series);
        if (series.id != kDaySeries.front().id) {
            totals += "   ";
            peaks += ", ";
        }
        totals += std::string(series.label) + ' ' + GroupedWholeText(summary.Total);
        peaks += LowerCase(series.label) + " hour " + std::to_string(summary.PeakHour) + " (" +
                 GroupedWholeText(summary.PeakCount) + ')';
    }
    return totals + "   " + peaks;
}
