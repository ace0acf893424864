#include "core/day_playback.h"

#include <algorithm>

namespace {

std::int64_t HourStart(int hour) { return (hour - 1) * kHourMillis; }

std::int64_t ClampToDay(std::int64_t dayMillis) {
    return std::clamp<std::int64_t>(dayMillis, 0, kDayMillis);
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// How many of an hour's `arrivals` have come `elapsed` milliseconds into it: arrival k at k/n.
// 2^31 arrivals times an hour's milliseconds stays far inside 64 bits.
std::int64_t ArrivedWithin(std::int64_t arrivals, std::int64_t elapsed) {
    return arrivals * std::clamp<std::int64_t>(elapsed, 0, kHourMillis) / kHourMillis;
}

// One shape stands for `scale` arrivals in turn; it enters with the first of them.
std::int64_t ShapesWithin(std::int64_t arrivals, std::int64_t scale, std::int64_t elapsed) {
    return CeilDiv(ArrivedWithin(arrivals, elapsed), scale);
}

// The moment, in milliseconds into its hour, that shape `index` enters: the first moment at
// which its first arrival (index * scale + 1) has come.
std::int64_t ShapeEntry(std::int64_t arrivals, std::int64_t scale, std::int64_t index) {
    return CeilDiv((index * scale + 1) * kHourMillis, arrivals);
}

}  // namespace

std::int64_t ShapeScale(const HourSeries& counts) {
    std::int64_t busiest = 0;
    for (std::int32_t count : counts) busiest = std::max<std::int64_t>(busiest, count);
    std::int64_t scale = 1;
    while (CeilDiv(busiest, scale) > kMostShapesPerHour) scale *= 10;
    return scale;
}

DayPlayback::DayPlayback(const HourTable& table)
    : cars_(MakeStream(CarsOf(table), Traveller::Car, kCarTravelMillis, kCarLanes)),
      people_(MakeStream(PeopleOf(table), Traveller::Person, kPersonTravelMillis, kPersonFiles)) {}

DayPlayback::Stream DayPlayback::MakeStream(const HourSeries& counts, Traveller kind,
                                            std::int64_t travel, int lanes) {
    Stream s;
    s.kind = kind;
    s.travelMillis = travel;
    s.lanes = lanes;
    for (int h = 1; h <= kHours; ++h) s.arrivals[h] = std::max<std::int32_t>(counts[h], 0);
    s.before[1] = 0;
    for (int h = 1; h <= kHours; ++h) s.before[h + 1] = s.before[h] + s.arrivals[h];
    s.scale = ShapeScale(s.arrivals);
    return s;
}

int DayPlayback::HourAt(std::int64_t dayMillis) {
    return static_cast<int>(
        std::min<std::int64_t>(ClampToDay(dayMillis) / kHourMillis + 1, kHours));
}

std::int64_t DayPlayback::ArrivedBy(const Stream& s, std::int64_t dayMillis) {
    const std::int64_t t = ClampToDay(dayMillis);
    const int hour = HourAt(t);
    return s.before[hour] + ArrivedWithin(s.arrivals[hour], t - HourStart(hour));
}

Tallies DayPlayback::TalliesAt(std::int64_t dayMillis) const {
    return {ArrivedBy(cars_, dayMillis), ArrivedBy(people_, dayMillis)};
}

// A shape is on the street from its entry until its travel time has passed. Travel is shorter
// than an hour, so only the current hour and the one before can have shapes out.
void DayPlayback::AddShapes(const Stream& s, std::int64_t dayMillis,
                            std::vector<ShapeOnStreet>& shapes) {
    const std::int64_t now = ClampToDay(dayMillis);
    const std::int64_t gone = now - s.travelMillis;  // shapes entered by then have left
    for (int hour = HourAt(gone); hour <= HourAt(now); ++hour) {
        const std::int64_t arrivals = s.arrivals[hour];
        if (arrivals == 0) continue;
        const std::int64_t start = HourStart(hour);
        const std::int64_t first = ShapesWithin(arrivals, s.scale, gone - start);
        const std::int64_t last = ShapesWithin(arrivals, s.scale, now - start);
        for (std::int64_t index = first; index < last; ++index) {
            const std::int64_t entry = start + ShapeEntry(arrivals, s.scale, index);
            shapes.push_back(
                {s.kind, hour, index, static_cast<int>(index % s.lanes),
                 static_cast<double>(now - entry) / static_cast<double>(s.travelMillis)});
        }
    }
}

void DayPlayback::ShapesAt(std::int64_t dayMillis, std::vector<ShapeOnStreet>& shapes) const {
    shapes.clear();
    AddShapes(cars_, dayMillis, shapes);
    AddShapes(people_, dayMillis, shapes);
}
