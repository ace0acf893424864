#include "core/day_summary.h"

#include <algorithm>

namespace {

// a / b rounded half away from zero; b > 0.
std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b) {
    const std::int64_t half = b / 2;
    return a >= 0 ? (a + half) / b : -((-a + half) / b);
}

std::int64_t FloorToMultiple(std::int64_t value, std::int64_t step) {
    std::int64_t q = value / step;
    if (value % step != 0 && value < 0) --q;
    return q * step;
}

std::int64_t CeilToMultiple(std::int64_t value, std::int64_t step) {
    std::int64_t q = value / step;
    if (value % step != 0 && value > 0) ++q;
    return q * step;
}

}  // namespace

HourSeries CountsOf(const HourTable& table, const Series& series) {
    HourSeries counts;
    for (int h = 1; h <= kHours; ++h) counts[h] = table[h].*series.count;
    return counts;
}

SeriesSummary Summarise(const HourSeries& counts) {
    SeriesSummary summary;
    for (int h = 1; h <= kHours; ++h) summary.Total += counts[h];
    const HourPeak peak = PeakIn(counts, kWholeDay);
    summary.PeakHour = peak.Hour;
    summary.PeakCount = peak.Count;
    return summary;
}

HourPeak PeakIn(const HourSeries& counts, HourSpan span) {
    HourPeak peak{span.First, counts[span.First]};
    for (int h = span.First + 1; h <= span.Last; ++h) {
        if (counts[h] > peak.Count) peak = {h, counts[h]};
    }
    return peak;
}

// Built piece by piece: MinGW's optimiser mistakes a sum of short texts for an overlapping copy.
std::string ClockIntervalText(int hour) {
    std::string text;
    for (const int h : {hour - 1, hour}) {
        if (!text.empty()) text += '-';
        if (h < 10) text += '0';
        text += std::to_string(h);
        text += ":00";
    }
    return text;
}

std::string WholeText(std::int64_t value) { return std::to_string(value); }

std::string GroupedWholeText(std::int64_t value) {
    const std::string digits = WholeText(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string text = digits.substr(0, sign);
    for (std::size_t at = sign; at < digits.size(); ++at) {
        if (at > sign && (digits.size() - at) % 3 == 0) text += ',';
        text += digits[at];
    }
    return text;
}

std::int64_t ShareTenths(std::int32_t count, std::int64_t total) {
    // Exactly: |count| * 1000 stays far inside 64 bits.
    const std::int64_t tenths =
        RoundedQuotient(std::int64_t{count} * 1000, total < 0 ? -total : total);
    return total < 0 ? -tenths : tenths;
}

std::string ShareText(std::int32_t count, std::int64_t total) {
    if (total == 0) return {};
    const std::int64_t tenths = ShareTenths(count, total);
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(magnitude / 10);
    text += '.';
    text += std::to_string(magnitude % 10);
    return text;
}

std::vector<std::int64_t> AxisTicks::Values() const {
    std::vector<std::int64_t> values;
    for (std::int64_t v = Low; v <= High; v += Step) values.push_back(v);
    return values;
}

AxisTicks WholeNumberTicks(std::int64_t lowest, std::int64_t highest, int maxTicks) {
    const std::int64_t low = std::min<std::int64_t>(lowest, 0);
    std::int64_t high = std::max<std::int64_t>(highest, 0);
    if (high == low) high = low + 1;          // an empty day still gets an axis from 0 to 1
    const int ticks = std::max(maxTicks, 3);  // an axis through 0 needs -step, 0, step
    for (std::int64_t power = 1;; power *= 10) {
        for (std::int64_t factor : {1, 2, 5}) {
            const std::int64_t step = factor * power;
            const AxisTicks axis{FloorToMultiple(low, step), CeilToMultiple(high, step), step};
            if ((axis.High - axis.Low) / step + 1 <= ticks) return axis;
        }
    }
}
