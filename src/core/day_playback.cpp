#include "core/day_playback.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::int64_t hourStart(int hour) { return (hour - 1) * kHourMillis; }

std::int64_t clampToDay(std::int64_t dayMillis) {
    return std::clamp<std::int64_t>(dayMillis, 0, kDayMillis);
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// How many of an hour's `arrivals` have come `elapsed` milliseconds into it: arrival k at k/n.
// 2^31 arrivals times an hour's milliseconds stays far inside 64 bits.
std::int64_t arrivedWithin(std::int64_t arrivals, std::int64_t elapsed) {
    return arrivals * std::clamp<std::int64_t>(elapsed, 0, kHourMillis) / kHourMillis;
}

// The moment, in milliseconds into its hour, that shape `index` of the hour's `shapes` enters:
// with the arrival whose place among the hour's `arrivals` is the shape's among its shapes, the
// first with the first (index * arrivals / shapes + 1). 50 shapes of 2^31 arrivals, and 2^31
// arrivals of an hour's milliseconds, stay far inside 64 bits.
std::int64_t shapeEntry(std::int64_t arrivals, std::int64_t shapes, std::int64_t index) {
    return ceilDiv((index * arrivals / shapes + 1) * kHourMillis, arrivals);
}

// Calls visit(hour, index, entry) for every shape of the series, in the order they come.
template <typename Shapes, typename Visit>
void forEachShape(const HourSeries& arrivals, const Shapes& shapes, Visit visit) {
    for (int hour = 1; hour <= kHours; ++hour) {
        for (std::int64_t index = 0; index < shapes[hour]; ++index)
            visit(hour, index, hourStart(hour) + shapeEntry(arrivals[hour], shapes[hour], index));
    }
}

std::int64_t busiestCount(const HourSeries& counts) {
    std::int64_t busiest = 0;
    for (std::int32_t count : counts) busiest = std::max<std::int64_t>(busiest, count);
    return busiest;
}

// The whole milliseconds a shape takes for `progress` of its way, rounded up: by then it has
// come that far. millisBefore rounds down: it has not come further by then.
std::int64_t millisFor(double progress, std::int64_t travelMillis) {
    return static_cast<std::int64_t>(std::ceil(progress * static_cast<double>(travelMillis)));
}
std::int64_t millisBefore(double progress, std::int64_t travelMillis) {
    return static_cast<std::int64_t>(std::floor(progress * static_cast<double>(travelMillis)));
}

// A stretch of the day, from `from` up to but not including `to`.
struct Stretch {
    std::int64_t from;
    std::int64_t to;
};

std::vector<Stretch> merged(std::vector<Stretch> stretches) {
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
    std::vector<Stretch> merged;
    for (const Stretch& s : stretches) {
        if (!merged.empty() && s.from <= merged.back().to) {
            merged.back().to = std::max(merged.back().to, s.to);
        } else {
            merged.push_back(s);
        }
    }
    return merged;
}

// The first moment from `t` on outside every stretch of `blocked` (merged, in order). The
// moments asked for never go back, so the search goes on from `next`.
std::int64_t firstFreeMoment(const std::vector<Stretch>& blocked, std::size_t& next,
                             std::int64_t t) {
    while (next < blocked.size() && blocked[next].to <= t) ++next;
    if (next < blocked.size() && blocked[next].from <= t) t = blocked[next].to;
    return t;
}

// Where the people wait: their edge at the road's.
constexpr double kKerb = kWalkRoadStart - kPersonRadius;
// People in a file, and cars in a lane, keep a quarter of their size apart when they queue.
constexpr double kPersonSpacing = 2.5 * kPersonRadius;
constexpr double kQueueGap = 0.25;  // of a car's length

void sortByArrival(std::vector<ShapeOnStreet>::iterator from,
                   std::vector<ShapeOnStreet>::iterator to) {
    std::sort(from, to, [](const ShapeOnStreet& a, const ShapeOnStreet& b) {
        return a.hour != b.hour ? a.hour < b.hour : a.index < b.index;
    });
}

}  // namespace

std::int64_t shapeScale(const HourSeries& counts) {
    const std::int64_t busiest = busiestCount(counts);
    std::int64_t scale = 1;
    while (ceilDiv(busiest, scale) > kMostShapesPerHour) scale *= 10;
    return scale;
}

ShapeScales shapeScalesFor(const HourSeries& cars, const HourSeries& people) {
    const std::int64_t carScale = shapeScale(cars);
    const std::int64_t peopleScale = shapeScale(people);
    const std::int64_t common = std::max(carScale, peopleScale);
    auto lostAt = [common](const HourSeries& counts) {
        const std::int64_t busiest = busiestCount(counts);
        return busiest > 0 && busiest < common;
    };
    if (lostAt(cars) || lostAt(people)) return {carScale, peopleScale, false};
    return {common, common, true};
}

DayPlayback::DayPlayback(const HourTable& table, const StreetPlan& plan)
    : cars_(makeStream(countsOf(table, seriesOf(seriesPlayedBy(Traveller::Car))))),
      people_(makeStream(countsOf(table, seriesOf(seriesPlayedBy(Traveller::Person))))),
      scales_(shapeScalesFor(cars_.arrivals, people_.arrivals)),
      carShapes_(shapesPerHour(cars_.arrivals, scales_.cars)),
      personShapes_(shapesPerHour(people_.arrivals, scales_.people)),
      plan_(plan) {
    scheduleCrossings();
    scheduleCars();
}

DayPlayback::Stream DayPlayback::makeStream(const HourSeries& counts) {
    Stream s;
    for (int h = 1; h <= kHours; ++h) s.arrivals[h] = std::max<std::int32_t>(counts[h], 0);
    s.before[1] = 0;
    for (int h = 1; h <= kHours; ++h) s.before[h + 1] = s.before[h] + s.arrivals[h];
    return s;
}

// The shapes shown by the end of each hour are the arrivals by then in shapes, rounded to the
// nearest, or one more than by the hour before where the hour has arrivals; so what an hour
// takes beyond its share, the next hours with arrivals to spare show less.
DayPlayback::HourShapes DayPlayback::shapesPerHour(const HourSeries& arrivals, std::int64_t scale) {
    HourShapes shapes;
    std::int64_t arrived = 0;
    std::int64_t shown = 0;
    for (int hour = 1; hour <= kHours; ++hour) {
        arrived += arrivals[hour];
        const std::int64_t due = (arrived + scale / 2) / scale;
        const std::int64_t byThisHour = std::max(due, shown + (arrivals[hour] > 0 ? 1 : 0));
        shapes[hour] = byThisHour - shown;
        shown = byThisHour;
    }
    return shapes;
}

void DayPlayback::setStreetPlan(const StreetPlan& plan) {
    plan_ = plan;
    scheduleCars();
}

// Each person walks to the kerb, behind whoever waits there in the same file, and steps on
// when a turn is open. Reaching the kerb with no turn open opens one, though not before the
// cars have had theirs since the last.
void DayPlayback::scheduleCrossings() {
    for (int file = 0; file < kPersonFiles; ++file) {
        files_[file] = Queue{Traveller::Person, file, kPersonTravelMillis, kKerb, kPersonSpacing, {}};
    }
    const std::int64_t toKerb = millisFor(kKerb, kPersonTravelMillis);
    const std::int64_t behind = millisFor(kPersonSpacing, kPersonTravelMillis);
    bool anyTurn = false;
    std::int64_t turnStart = 0;
    std::int64_t turnEnd = 0;
    forEachShape(people_.arrivals, personShapes_,
                 [&](int hour, std::int64_t index, std::int64_t entry) {
                     Queue& file = files_[index % kPersonFiles];
                     std::int64_t ready = entry + toKerb;
                     if (!file.shapes.empty())
                         ready = std::max(ready, file.shapes.back().pass + behind);
                     if (!anyTurn || ready >= turnEnd) {
                         turnStart = anyTurn ? std::max(ready, turnEnd + kCarsTurnMillis) : ready;
                         turnEnd = turnStart + kPeopleTurnMillis;
                         anyTurn = true;
                     }
                     file.shapes.push_back({entry, std::max(ready, turnStart), hour, index});
                 });
}

// A car passes its stop line only when it is over the crossing before anyone steps onto its
// lane, and no one is on it; else it waits there, and the cars behind it queue up.
void DayPlayback::scheduleCars() {
    const double travel = 1.0 + plan_.carLength;  // road lengths a car's front covers
    const double gap = plan_.carLength * kQueueGap;
    // Each lane in its own direction: eastbound from the west end, westbound from the east.
    const std::array<double, kCarLanes> stopLine = {plan_.crossingWest - gap,
                                                    1.0 - plan_.crossingEast - gap};
    for (int lane = 0; lane < kCarLanes; ++lane) {
        lanes_[lane] = Queue{Traveller::Car, lane, kCarTravelMillis,
                             std::max(0.0, stopLine[lane]) / travel,
                             (plan_.carLength + gap) / travel, {}};
    }
    // From the stop line until the car's back has left the crossing.
    const std::int64_t overTheCrossing =
        millisFor((plan_.crossingEast - plan_.crossingWest + gap + plan_.carLength) / travel,
                  kCarTravelMillis);

    // A person is on the lane nearer their pavement from the kerb until past the road's middle,
    // and on the other from just before the middle to the far kerb.
    std::array<std::vector<Stretch>, kCarLanes> occupied;
    const std::int64_t toMiddle = millisBefore(0.5 - kPersonRadius - kKerb, kPersonTravelMillis);
    const std::int64_t pastMiddle = millisFor(0.5 + kPersonRadius - kKerb, kPersonTravelMillis);
    const std::int64_t across = millisFor(1.0 - 2 * kKerb, kPersonTravelMillis);
    for (const Queue& file : files_) {
        const int nearer = file.lane % 2 == 0 ? 1 : 0;  // even files start on the far side
        for (const Scheduled& person : file.shapes) {
            occupied[nearer].push_back({person.pass - overTheCrossing, person.pass + pastMiddle});
            occupied[1 - nearer].push_back(
                {person.pass + toMiddle - overTheCrossing, person.pass + across});
        }
    }
    std::array<std::vector<Stretch>, kCarLanes> blocked;
    std::array<std::size_t, kCarLanes> next{};
    for (int lane = 0; lane < kCarLanes; ++lane) blocked[lane] = merged(std::move(occupied[lane]));

    forEachShape(cars_.arrivals, carShapes_, [&](int hour, std::int64_t index, std::int64_t entry) {
        const int lane = static_cast<int>(index % kCarLanes);
        Queue& queue = lanes_[lane];
        std::int64_t ready = entry + millisFor(queue.stop, kCarTravelMillis);
        if (!queue.shapes.empty()) {
            ready = std::max(ready,
                             queue.shapes.back().pass + millisFor(queue.spacing, kCarTravelMillis));
        }
        queue.shapes.push_back(
            {entry, firstFreeMoment(blocked[lane], next[lane], ready), hour, index});
    });
}

int DayPlayback::hourAt(std::int64_t dayMillis) {
    return static_cast<int>(
        std::min<std::int64_t>(clampToDay(dayMillis) / kHourMillis + 1, kHours));
}

std::int64_t DayPlayback::arrivedBy(const Stream& s, std::int64_t dayMillis) {
    const std::int64_t t = clampToDay(dayMillis);
    const int hour = hourAt(t);
    return s.before[hour] + arrivedWithin(s.arrivals[hour], t - hourStart(hour));
}

Tallies DayPlayback::talliesAt(std::int64_t dayMillis) const {
    return {arrivedBy(cars_, dayMillis), arrivedBy(people_, dayMillis)};
}

// Before its pass a shape moves at its speed until it reaches its stop or closes up to the one
// ahead; from its pass on it moves freely. So each is where the one ahead lets it be, and the
// shapes of a queue keep their order: those gone come first, those still behind the street's
// end last.
void DayPlayback::addShapes(const Queue& queue, std::int64_t now,
                            std::vector<ShapeOnStreet>& shapes) {
    const double travel = static_cast<double>(queue.travelMillis);
    auto freeProgress = [&](const Scheduled& s) {
        return queue.stop + static_cast<double>(now - s.pass) / travel;
    };
    auto shape = std::partition_point(queue.shapes.begin(), queue.shapes.end(),
                                      [&](const Scheduled& s) { return freeProgress(s) >= 1.0; });
    double ahead = std::numeric_limits<double>::infinity();
    for (; shape != queue.shapes.end() && shape->entry <= now; ++shape) {
        const double progress =
            now >= shape->pass
                ? freeProgress(*shape)
                : std::min({static_cast<double>(now - shape->entry) / travel, queue.stop,
                            ahead - queue.spacing});
        if (progress < 0.0) break;
        shapes.push_back({queue.kind, shape->hour, shape->index, queue.lane, progress});
        ahead = progress;
    }
}

// The last of a line to pass its stop is the last to leave the street: from its pass on it moves
// freely, as those ahead of it do. A millisecond more keeps the reckoning in doubles from
// leaving it just short of the end.
std::int64_t DayPlayback::emptyAt() const {
    std::int64_t empty = kDayMillis;
    const auto leaving = [&](const Queue& queue) {
        if (queue.shapes.empty()) return;
        const Scheduled& last = queue.shapes.back();
        empty = std::max(empty, last.pass + millisFor(1.0 - queue.stop, queue.travelMillis) + 1);
    };
    for (const Queue& lane : lanes_) leaving(lane);
    for (const Queue& file : files_) leaving(file);
    return empty;
}

void DayPlayback::shapesAt(std::int64_t dayMillis, std::vector<ShapeOnStreet>& shapes) const {
    shapes.clear();
    const std::int64_t now = std::max<std::int64_t>(dayMillis, 0);
    for (const Queue& lane : lanes_) addShapes(lane, now, shapes);
    const std::size_t cars = shapes.size();
    for (const Queue& file : files_) addShapes(file, now, shapes);
    sortByArrival(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(cars));
    sortByArrival(shapes.begin() + static_cast<std::ptrdiff_t>(cars), shapes.end());
}
