// The day played back as traffic at a street: which cars and people are on the street at a
// moment of the day, how many have passed so far, and how many of them one shape stands for.
// Time is the day's own clock in milliseconds, 0 at the start of hour 1 and kDayMillis at the
// end of hour 24. Within an hour of n arrivals, arrival k (1..n) comes at k/n of the hour, so
// an hour's end has seen all n and the next hour starts from none.
#pragma once

#include <cstdint>
#include <vector>

#include "core/day_summary.h"
#include "core/main_state.h"

inline constexpr std::int64_t kHourMillis = 3'600'000;
inline constexpr std::int64_t kDayMillis = kHours * kHourMillis;

// No hour shows more shapes of one kind than this; beyond it one shape stands for 10, 100 ...
inline constexpr std::int64_t kMostShapesPerHour = 50;

// How long a shape takes through the street: a car along the road, a person over the crossing.
inline constexpr std::int64_t kCarTravelMillis = kHourMillis / 4;
inline constexpr std::int64_t kPersonTravelMillis = kHourMillis / 2;

// Cars keep to one of two lanes (0 eastbound, 1 westbound); people walk in one of four files
// over the crossing, the even and the odd ones in opposite directions. Successive shapes take
// the lanes and files in turn.
inline constexpr int kCarLanes = 2;
inline constexpr int kPersonFiles = 4;

enum class Traveller { Car, Person };

struct ShapeOnStreet {
    Traveller Kind = Traveller::Car;
    int Hour = 1;
    std::int64_t Index = 0;  // 0-based within its hour
    int Lane = 0;            // a car's lane or a person's file
    double Progress = 0.0;   // 0 entering the street, towards 1 leaving it
};

struct Tallies {
    std::int64_t Cars = 0;
    std::int64_t People = 0;
    bool operator==(const Tallies&) const = default;
};

// The least power of ten s for which no hour needs more than kMostShapesPerHour shapes of s
// arrivals each. Negative counts count as none.
std::int64_t ShapeScale(const HourSeries& counts);

class DayPlayback {
public:
    // Takes a copy of the table: the playback shows the day as it was when it started. Negative
    // counts play as none.
    explicit DayPlayback(const HourTable& table);

    // The hour (1..24) playing at `dayMillis`; the day's end is still hour 24.
    static int HourAt(std::int64_t dayMillis);

    // Arrivals of the finished hours plus those of the current hour so far.
    Tallies TalliesAt(std::int64_t dayMillis) const;
    Tallies DayTotals() const { return TalliesAt(kDayMillis); }

    // The shapes on the street at `dayMillis`, written into `shapes` (cleared first, so a frame
    // reuses its storage).
    void ShapesAt(std::int64_t dayMillis, std::vector<ShapeOnStreet>& shapes) const;

    std::int64_t CarScale() const { return cars_.scale; }
    std::int64_t PeopleScale() const { return people_.scale; }

private:
    struct Stream {
        HourSeries arrivals;                        // per hour, negatives made 0
        OneBased<std::int64_t, kHours + 1> before;  // [h]: arrivals of hours 1..h-1
        std::int64_t scale = 1;
        std::int64_t travelMillis = 0;
        Traveller kind = Traveller::Car;
        int lanes = 1;
    };

    static Stream MakeStream(const HourSeries& counts, Traveller kind, std::int64_t travel,
                             int lanes);
    static std::int64_t ArrivedBy(const Stream& s, std::int64_t dayMillis);
    static void AddShapes(const Stream& s, std::int64_t dayMillis,
                          std::vector<ShapeOnStreet>& shapes);

    Stream cars_;
    Stream people_;
};
