// The numbers a day's sheet and chart show besides the counts themselves: each series' total,
// its peak hours, each hour's share of the total and stretch of the clock, and whole-number
// steps for a chart's axis.
// Counts are signed 32-bit values (a loaded file may hold negatives); sums are 64-bit, because
// 24 counts of 2^31 - 1 do not fit in 32 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/main_state.h"

// The 24 counts of one series, addressed by hour.
using HourSeries = OneBased<std::int32_t, kHours>;

HourSeries countsOf(const HourTable& table, const Series& series);

struct SeriesSummary {
    std::int64_t total = 0;
    // The first hour with the highest count, and that count.
    int peakHour = 1;
    std::int32_t peakCount = 0;
    bool operator==(const SeriesSummary&) const = default;
};

SeriesSummary summarise(const HourSeries& counts);

// A stretch of hours, first to last, both included. The morning is hours 1 to 12 (00:00 to
// 12:00), the afternoon hours 13 to 24.
struct HourSpan {
    int first = 1;
    int last = kHours;
};
inline constexpr HourSpan kMorning{1, 12};
inline constexpr HourSpan kAfternoon{13, kHours};
inline constexpr HourSpan kWholeDay{1, kHours};

// The first hour of the span with the span's highest count, and that count.
struct HourPeak {
    int hour = 1;
    std::int32_t count = 0;
    bool operator==(const HourPeak&) const = default;
};

HourPeak peakIn(const HourSeries& counts, HourSpan span);

// The hour's stretch of the clock: "00:00-01:00" for hour 1, "23:00-24:00" for hour 24.
std::string clockIntervalText(int hour);

// A 64-bit whole number in decimal, with a leading "-" when negative.
std::string wholeText(std::int64_t value);

// The same with its digits in groups of three, separated by commas, as people read large counts:
// "2,942", "-1,234,567".
std::string groupedWholeText(std::int64_t value);

// The count's share of the total in per cent with one decimal, rounded half away from zero
// ("12.5"); the empty text when the total is 0, which has no shares.
std::string shareText(std::int32_t count, std::int64_t total);

// A number in tenths with its one decimal, in the files' and the CSV's plain form: "2941.5" for
// 29415, "-0.5", "0.0".
std::string plainTenthsText(std::int64_t tenths);
// The same share in tenths of a per cent (125 for 12.5%); the total must not be 0.
std::int64_t shareTenths(std::int32_t count, std::int64_t total);

// The ticks of a value axis: whole numbers `step` apart from `low` to `high`, covering 0 and
// every value in [lowest, highest]. Step is 1, 2 or 5 times a power of ten, the smallest that
// needs at most `maxTicks` ticks (taken as at least 3).
struct AxisTicks {
    std::int64_t low = 0;
    std::int64_t high = 1;
    std::int64_t step = 1;
    std::vector<std::int64_t> values() const;
    bool operator==(const AxisTicks&) const = default;
};

AxisTicks wholeNumberTicks(std::int64_t lowest, std::int64_t highest, int maxTicks);
