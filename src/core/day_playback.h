// The day played back as traffic at a street: which cars and people are on the street at a
// moment of the day, how many have passed so far, and how many of them one shape stands for.
// Time is the day's own clock in milliseconds, 0 at the start of hour 1 and kDayMillis at the
// end of hour 24; the shapes on the street at the day's end drive and walk on after it until
// the street is empty (emptyAt). Within an hour of n arrivals, arrival k (1..n) comes at k/n of
// the hour, so an hour's end has seen all n and the next hour starts from none. The tallies
// count arrivals: a car held at the crossing counts in the hour it came in.
//
// Where one shape stands for s arrivals, the shapes of the day so far follow its arrivals so far
// divided by s, rounded to the nearest (halves up): the fraction an hour leaves over carries into
// the next, so that the day's shapes add up to its total divided by s. An hour with arrivals
// shows one shape at least (40 people at one shape for 100 are one person, not none), which the
// hours after it make up for where they have shapes to spare. An hour's shapes come at even
// intervals, each with the arrival whose place in the hour is its place among the shapes.
//
// The street has a zebra crossing. People walk to the kerb and cross in turns: a turn opens when
// someone reaches the kerb, lasts kPeopleTurnMillis, and the next one opens kCarsTurnMillis
// after it at the earliest, so that cars pass in between. Cars stop before the crossing while a
// person is on their lane of it (or would step on before the car is over), and queue behind
// each other; people queue at the kerb in their file. Where everyone is, is worked out once for
// the whole day, so any moment can be shown at once (a frame, a jump, a restart).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/day_summary.h"
#include "core/main_state.h"

inline constexpr std::int64_t kHourMillis = 3'600'000;
inline constexpr std::int64_t kDayMillis = kHours * kHourMillis;

// No hour shows more shapes of one kind than this; beyond it one shape stands for 10, 100 ...
inline constexpr std::int64_t kMostShapesPerHour = 50;

// How long a shape takes through the street unhindered: a car along the road, a person from one
// pavement's edge to the other's.
inline constexpr std::int64_t kCarTravelMillis = kHourMillis / 4;
inline constexpr std::int64_t kPersonTravelMillis = kHourMillis / 10;

// The crossing's turns (see above).
inline constexpr std::int64_t kPeopleTurnMillis = kHourMillis / 15;
inline constexpr std::int64_t kCarsTurnMillis = kHourMillis / 3;

// Cars keep to one of two lanes (0 eastbound, nearer the viewer; 1 westbound); people walk in
// one of four files over the crossing, the even ones from the far pavement towards the viewer,
// the odd ones back. Successive shapes of an hour take the lanes and files in turn.
inline constexpr int kCarLanes = 2;
inline constexpr int kPersonFiles = 4;

// A person's walk in fractions of its length, from the far pavement's edge: the road lies
// between kWalkRoadStart and kWalkRoadEnd, its two lanes meet halfway, and a person is
// 2 * kPersonRadius across.
inline constexpr double kWalkRoadStart = 0.24;
inline constexpr double kWalkRoadEnd = 1.0 - kWalkRoadStart;
inline constexpr double kPersonRadius = 0.04;

// The street as it is drawn, in fractions of the road's length from its west end: how long a
// car is and where the crossing lies. Cars stop a quarter of their length before the crossing
// and queue a quarter of their length apart.
struct StreetPlan {
    double carLength = 0.08;
    double crossingWest = 0.56;
    double crossingEast = 0.68;
};

enum class Traveller { Car, Person };

// The series of the day each kind of shape plays: cars drive, people walk over the crossing.
constexpr SeriesId seriesPlayedBy(Traveller kind) {
    return kind == Traveller::Car ? SeriesId::Cars : SeriesId::People;
}

struct ShapeOnStreet {
    Traveller kind = Traveller::Car;
    int hour = 1;
    std::int64_t index = 0;  // 0-based within its hour
    int lane = 0;            // a car's lane or a person's file
    // How far along: a car from just outside the west (eastbound) or east end of the road, its
    // front having come (1 + carLength) * Progress road lengths; a person along its walk. 0
    // entering the street, towards 1 leaving it.
    double progress = 0.0;
};

struct Tallies {
    std::int64_t cars = 0;
    std::int64_t people = 0;
    bool operator==(const Tallies&) const = default;
};

// The least power of ten s for which no hour needs more than kMostShapesPerHour shapes of s
// arrivals each. Negative counts count as none.
std::int64_t shapeScale(const HourSeries& counts);

// How many arrivals one car shape and one person shape stand for.
struct ShapeScales {
    std::int64_t cars = 1;
    std::int64_t people = 1;
    bool shared = true;  // one scale for both, so that their shapes compare
    bool operator==(const ShapeScales&) const = default;
};

// One scale for both series, the least that keeps each within kMostShapesPerHour: unless a
// series with arrivals would have less than one shape's worth even in its busiest hour (its
// hours would all look alike, one shape each). Then each series has its own scale.
ShapeScales shapeScalesFor(const HourSeries& cars, const HourSeries& people);

class DayPlayback {
public:
    // Takes a copy of the table: the playback shows the day as it was when it started. Negative
    // counts play as none.
    explicit DayPlayback(const HourTable& table, const StreetPlan& plan = StreetPlan());

    // Where the street's view has put the crossing; the cars are scheduled afresh for it.
    void setStreetPlan(const StreetPlan& plan);
    const StreetPlan& streetPlan() const { return plan_; }

    // The hour (1..24) playing at `dayMillis`; the day's end is still hour 24.
    static int hourAt(std::int64_t dayMillis);

    // Arrivals of the finished hours plus those of the current hour so far.
    Tallies talliesAt(std::int64_t dayMillis) const;
    Tallies dayTotals() const { return talliesAt(kDayMillis); }

    // The first moment, at the day's end or after it, when the street is empty: the cars that
    // were on the road at the day's end have driven out and the people have crossed.
    std::int64_t emptyAt() const;

    // The shapes on the street at `dayMillis`, cars first, each kind by hour and index, written
    // into `shapes` (cleared first, so a frame reuses its storage). Shapes still queued behind
    // the street's ends are not on it.
    void shapesAt(std::int64_t dayMillis, std::vector<ShapeOnStreet>& shapes) const;

    std::int64_t carScale() const { return scales_.cars; }
    std::int64_t peopleScale() const { return scales_.people; }
    const ShapeScales& scales() const { return scales_; }

private:
    struct Stream {
        HourSeries arrivals;                        // per hour, negatives made 0
        OneBased<std::int64_t, kHours + 1> before;  // [h]: arrivals of hours 1..h-1
    };
    // How many shapes each hour shows.
    using HourShapes = OneBased<std::int64_t, kHours>;

    // One shape as scheduled: when it comes onto the street and when it passes its stop (a car
    // the stop line, a person the kerb).
    struct Scheduled {
        std::int64_t entry = 0;
        std::int64_t pass = 0;
        int hour = 1;
        std::int64_t index = 0;
    };

    // Shapes that keep to one line, a lane or a file, in the order they came: they move at one
    // speed, may be held at one stop, and queue one behind another.
    struct Queue {
        Traveller kind = Traveller::Car;
        int lane = 0;
        std::int64_t travelMillis = 1;
        double stop = 0.0;     // the progress at which they are held
        double spacing = 0.0;  // the progress between one and the next in a queue
        std::vector<Scheduled> shapes;
    };

    static Stream makeStream(const HourSeries& counts);
    static HourShapes shapesPerHour(const HourSeries& arrivals, std::int64_t scale);
    static std::int64_t arrivedBy(const Stream& s, std::int64_t dayMillis);
    static void addShapes(const Queue& queue, std::int64_t now, std::vector<ShapeOnStreet>& shapes);
    void scheduleCrossings();
    void scheduleCars();

    Stream cars_;
    Stream people_;
    ShapeScales scales_;
    HourShapes carShapes_;
    HourShapes personShapes_;
    StreetPlan plan_;
    std::array<Queue, kCarLanes> lanes_;
    std::array<Queue, kPersonFiles> files_;
};
