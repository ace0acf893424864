#include "core/day_summary.h"

#include <algorithm>

namespace {

// a / b rounded half away from zero; b > 0.
std::int64_t roundedQuotient(std::int64_t a, std::int64_t b) {
    const std::int64_t half = b / 2;
    return a >= 0 ? (a + half) / b : -((-a + half) / b);
}

std::int64_t floorToMultiple(std::int64_t value, std::int64_t step) {
    std::int64_t q = value / step;
    if (value % step != 0 && value < 0) --q;
    return q * step;
}

std::int64_t ceilToMultiple(std::int64_t value, std::int64_t step) {
    std::int64_t q = value / step;
    if (value % step != 0 && value > 0) ++q;
    return q * step;
}

}  // namespace

HourSeries countsOf(const HourTable& table, const Series& series) {
    HourSeries counts;
    for (int h = 1; h <= kHours; ++h) counts[h] = table[h].*series.count;
    return counts;
}

SeriesSummary summarise(const HourSeries& counts) {
    SeriesSummary summary;
    for (int h = 1; h <= kHours; ++h) summary.total += counts[h];
    const HourPeak peak = peakIn(counts, kWholeDay);
    summary.peakHour = peak.hour;
    summary.peakCount = peak.count;
    return summary;
}

HourPeak peakIn(const HourSeries& counts, HourSpan span) {
    HourPeak peak{span.first, counts[span.first]};
    for (int h = span.first + 1; h <= span.last; ++h) {
        if (counts[h] > peak.count) peak = {h, counts[h]};
    }
    return peak;
}

// Built piece by piece: MinGW's optimiser mistakes a sum of short texts for an overlapping copy.
std::string clockIntervalText(int hour) {
    std::string text;
    for (const int h : {hour - 1, hour}) {
        if (!text.empty()) text += '-';
        if (h < 10) text += '0';
        text += std::to_string(h);
        text += ":00";
    }
    return text;
}

std::string wholeText(std::int64_t value) { return std::to_string(value); }

std::string groupedWholeText(std::int64_t value) {
    const std::string digits = wholeText(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string text = digits.substr(0, sign);
    for (std::size_t at = sign; at < digits.size(); ++at) {
        if (at > sign && (digits.size() - at) % 3 == 0) text += ',';
        text += digits[at];
    }
    return text;
}

std::int64_t shareTenths(std::int32_t count, std::int64_t total) {
    // Exactly: |count| * 1000 stays far inside 64 bits.
    const std::int64_t tenths =
        roundedQuotient(std::int64_t{count} * 1000, total < 0 ? -total : total);
    return total < 0 ? -tenths : tenths;
}

std::string shareText(std::int32_t count, std::int64_t total) {
    if (total == 0) return {};
    return plainTenthsText(shareTenths(count, total));
}

std::string plainTenthsText(std::int64_t tenths) {
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(magnitude / 10);
    text += '.';
    text += std::to_string(magnitude % 10);
    return text;
}

std::vector<std::int64_t> AxisTicks::values() const {
    std::vector<std::int64_t> values;
    for (std::int64_t v = low; v <= high; v += step) values.push_back(v);
    return values;
}

AxisTicks wholeNumberTicks(std::int64_t lowest, std::int64_t highest, int maxTicks) {
    const std::int64_t low = std::min<std::int64_t>(lowest, 0);
    std::int64_t high = std::max<std::int64_t>(highest, 0);
    if (high == low) high = low + 1;          // an empty day still gets an axis from 0 to 1
    const int ticks = std::max(maxTicks, 3);  // an axis through 0 needs -step, 0, step
    for (std::int64_t power = 1;; power *= 10) {
        for (std::int64_t factor : {1, 2, 5}) {
            const std::int64_t step = factor * power;
            const AxisTicks axis{floorToMultiple(low, step), ceilToMultiple(high, step), step};
            if ((axis.high - axis.low) / step + 1 <= ticks) return axis;
        }
    }
}
