// The day played back: tallies at the start, mid-hour, each hour's end and the day's end for a
// table of days; where the shapes are, how many a day shows and how the street empties after it;
// people waiting for their turn at the crossing and cars waiting for them; the shape scale's
// steps and the one scale for both series; the clock's speeds and its end.
#include "core/day_playback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <algorithm>
#include <ostream>
#include <vector>

#include "core/playback_clock.h"

void PrintTo(const Tallies& t, std::ostream* out) {
    *out << t.cars << " cars, " << t.people << " people";
}

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct Day {
    const char* name;
    std::map<int, HourEntry> hours;  // hours not named hold `others`
    HourEntry others;
    Tallies totals;  // the day's totals, worked out by hand
};

void PrintTo(const Day& d, std::ostream* out) { *out << d.name; }

HourTable tableOf(const Day& d) {
    HourTable table;
    for (int h = 1; h <= kHours; ++h) table[h] = d.hours.contains(h) ? d.hours.at(h) : d.others;
    return table;
}

// What has passed once `hour` is over, summed here the plain way: negatives add nothing.
Tallies passedBy(const HourTable& table, int hour) {
    Tallies sum;
    for (int h = 1; h <= hour; ++h) {
        sum.cars += table[h].cars > 0 ? table[h].cars : 0;
        sum.people += table[h].people > 0 ? table[h].people : 0;
    }
    return sum;
}

std::int64_t positive(std::int32_t count) { return count > 0 ? count : 0; }

class DayTalliesTest : public ::testing::TestWithParam<Day> {};

TEST_P(DayTalliesTest, StartIsEmpty) {
    EXPECT_EQ(DayPlayback(tableOf(GetParam())).talliesAt(0), Tallies{});
}

TEST_P(DayTalliesTest, EachHourEndHoldsTheFinishedHours) {
    const HourTable table = tableOf(GetParam());
    const DayPlayback playback(table);
    for (int h = 1; h <= kHours; ++h) {
        EXPECT_EQ(playback.talliesAt(h * kHourMillis), passedBy(table, h)) << "end of hour " << h;
        // The hour's last arrivals come at its very end, not before.
        const Tallies justBefore = playback.talliesAt(h * kHourMillis - 1);
        const bool carsStillToCome = justBefore.cars < passedBy(table, h).cars;
        const bool peopleStillToCome = justBefore.people < passedBy(table, h).people;
        EXPECT_EQ(carsStillToCome, positive(table[h].cars) > 0);
        EXPECT_EQ(peopleStillToCome, positive(table[h].people) > 0);
    }
}

TEST_P(DayTalliesTest, MidHourHoldsHalfTheHourSoFar) {
    const HourTable table = tableOf(GetParam());
    const DayPlayback playback(table);
    for (int h = 1; h <= kHours; ++h) {
        const Tallies before = passedBy(table, h - 1);
        const Tallies expected{before.cars + positive(table[h].cars) / 2,
                               before.people + positive(table[h].people) / 2};
        EXPECT_EQ(playback.talliesAt((h - 1) * kHourMillis + kHourMillis / 2), expected)
            << "middle of hour " << h;
    }
}

TEST_P(DayTalliesTest, DayEndHoldsTheTotals) {
    const DayPlayback playback(tableOf(GetParam()));
    EXPECT_EQ(playback.dayTotals(), GetParam().totals);
    EXPECT_EQ(playback.talliesAt(kDayMillis + kHourMillis), GetParam().totals);
    EXPECT_EQ(DayPlayback::hourAt(kDayMillis), 24);
}

TEST_P(DayTalliesTest, NoHourShowsTooManyShapes) {
    const DayPlayback playback(tableOf(GetParam()));
    std::vector<ShapeOnStreet> shapes;
    for (std::int64_t t = 0; t <= kDayMillis; t += kHourMillis / 8) {
        playback.shapesAt(t, shapes);
        for (const ShapeOnStreet& s : shapes) {
            EXPECT_GE(s.progress, 0.0);
            EXPECT_LT(s.progress, 1.0);
            EXPECT_LT(s.index, kMostShapesPerHour);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, DayTalliesTest,
    ::testing::Values(
        Day{"AllZeros", {}, {0, 0}, {0, 0}},
        Day{"OneBusyHour", {{8, {250, 1001}}}, {0, 0}, {1001, 250}},
        Day{"MaxEverywhere", {}, {kMax, kMax}, {51'539'607'528, 51'539'607'528}},
        Day{"Negatives", {{3, {-7, 5}}, {4, {kMin, -1}}, {5, {9, kMin}}}, {-2, -3}, {5, 9}}));

// The hours as shown: hour 1 from the start, the next hour from each hour's end on.
TEST(DayPlaybackHour, TurnsAtEachHourEnd) {
    EXPECT_EQ(DayPlayback::hourAt(0), 1);
    EXPECT_EQ(DayPlayback::hourAt(kHourMillis - 1), 1);
    EXPECT_EQ(DayPlayback::hourAt(kHourMillis), 2);
    EXPECT_EQ(DayPlayback::hourAt(kDayMillis - 1), 24);
}

// Ten cars in hour 1 enter at tenths of the hour and take a quarter hour through the street:
// at half past, the cars of 0.3, 0.4 and 0.5 are out, 0.8, 0.4 and 0 of the way along.
TEST(DayPlaybackShapes, CarsAreWhereTheirEntryPutsThem) {
    HourTable table;
    table[1].cars = 10;
    const DayPlayback playback(table);
    std::vector<ShapeOnStreet> shapes;
    playback.shapesAt(kHourMillis / 2, shapes);
    ASSERT_EQ(shapes.size(), 3u);
    const double expected[] = {0.8, 0.4, 0.0};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i].kind, Traveller::Car);
        EXPECT_EQ(shapes[i].index, static_cast<std::int64_t>(i) + 2);
        EXPECT_EQ(shapes[i].lane, static_cast<int>(i + 2) % kCarLanes);
        EXPECT_NEAR(shapes[i].progress, expected[i], 1e-9);
    }
}

// The last person of an hour is still on the street after it: hour 1's two people come at its
// middle and end, and the second reaches the kerb when the crossing's last turn is long over.
TEST(DayPlaybackShapes, PeopleOfTheHourBeforeStillCross) {
    HourTable table;
    table[1].people = 2;
    table[2].people = 1;
    const DayPlayback playback(table);
    std::vector<ShapeOnStreet> shapes;
    playback.shapesAt(kHourMillis + kPersonTravelMillis / 2, shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].kind, Traveller::Person);
    EXPECT_EQ(shapes[0].hour, 1);
    EXPECT_EQ(shapes[0].index, 1);
    EXPECT_NEAR(shapes[0].progress, 0.5, 1e-6);
    playback.shapesAt(kHourMillis + kPersonTravelMillis, shapes);
    ASSERT_EQ(shapes.size(), 0u) << "hour 1 has left and hour 2's one person comes at its end";
}

// Six people an hour, one every ten minutes: the first opens a turn at the kerb; the second
// comes after that turn and waits at the kerb until the cars have had theirs, and the third,
// coming meanwhile, steps on in the same turn.
TEST(DayPlaybackShapes, PeopleWaitAtTheKerbForTheirTurn) {
    HourTable table;
    table[1].people = 6;
    const DayPlayback playback(table);
    constexpr double kKerb = kWalkRoadStart - kPersonRadius;
    const std::int64_t toKerb = static_cast<std::int64_t>(kKerb * kPersonTravelMillis) + 1;
    const std::int64_t nextTurn = kHourMillis / 6 + toKerb + kPeopleTurnMillis + kCarsTurnMillis;
    auto progressOf = [&](std::int64_t now, std::int64_t index) {
        std::vector<ShapeOnStreet> shapes;
        playback.shapesAt(now, shapes);
        for (const ShapeOnStreet& s : shapes)
            if (s.index == index) return s.progress;
        return -1.0;
    };
    EXPECT_NEAR(progressOf(kHourMillis / 6 + toKerb + 60'000, 0), kKerb + 1.0 / 6, 1e-3);
    EXPECT_EQ(progressOf(nextTurn - 60'000, 1), kKerb);
    EXPECT_EQ(progressOf(nextTurn - 1, 2), kKerb);
    EXPECT_NEAR(progressOf(nextTurn + 60'000, 1), kKerb + 1.0 / 6, 1e-3);
    EXPECT_NEAR(progressOf(nextTurn + 60'000, 2), kKerb + 1.0 / 6, 1e-3);
}

// With more than a screenful, one shape stands for several: it enters with the first of them,
// so 120 cars at one per ten give 12 shapes, the first as soon as the first car comes.
TEST(DayPlaybackShapes, OneShapeStandsForItsScale) {
    HourTable table;
    table[1].cars = 120;
    const DayPlayback playback(table);
    ASSERT_EQ(playback.carScale(), 10);
    std::vector<ShapeOnStreet> shapes;
    playback.shapesAt(kHourMillis / 120, shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].progress, 0.0);
    playback.shapesAt(kHourMillis, shapes);
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.back().index, 11);
}

// The shapes of a day at one shape for 100 road users, counted as they are seen on the street
// every 30 s from the day's start until the street is empty (a shape takes minutes through it).
struct ShapesOfADay {
    const char* name;
    std::map<int, HourEntry> hours;  // hours not named hold `others`
    HourEntry others;
    std::int64_t carShapes;  // the day's, worked out by hand
    std::int64_t personShapes;
};

void PrintTo(const ShapesOfADay& d, std::ostream* out) { *out << d.name; }

class ShapesOfADayTest : public ::testing::TestWithParam<ShapesOfADay> {};

TEST_P(ShapesOfADayTest, AddUpToTheDaysTotalAndShowEveryHour) {
    const ShapesOfADay& day = GetParam();
    HourTable table;
    for (int h = 1; h <= kHours; ++h) {
        table[h] = day.hours.contains(h) ? day.hours.at(h) : day.others;
    }
    const DayPlayback playback(table);
    ASSERT_EQ(playback.scales(), (ShapeScales{100, 100, true}));
    std::map<std::pair<Traveller, int>, std::set<std::int64_t>> seen;  // by kind and hour
    std::vector<ShapeOnStreet> shapes;
    for (std::int64_t t = 0; t <= playback.emptyAt(); t += 30'000) {
        playback.shapesAt(t, shapes);
        for (const ShapeOnStreet& s : shapes) seen[{s.kind, s.hour}].insert(s.index);
    }
    std::int64_t cars = 0;
    std::int64_t people = 0;
    for (int h = 1; h <= kHours; ++h) {
        const std::size_t carsSeen = seen[{Traveller::Car, h}].size();
        const std::size_t peopleSeen = seen[{Traveller::Person, h}].size();
        EXPECT_EQ(carsSeen > 0, table[h].cars > 0) << "hour " << h;
        EXPECT_EQ(peopleSeen > 0, table[h].people > 0) << "hour " << h;
        cars += static_cast<std::int64_t>(carsSeen);
        people += static_cast<std::int64_t>(peopleSeen);
    }
    EXPECT_EQ(cars, day.carShapes);
    EXPECT_EQ(people, day.personShapes);
}

INSTANTIATE_TEST_SUITE_P(
    Days, ShapesOfADayTest,
    ::testing::Values(
        // 38,100 cars are 381 shapes; 5,040 people 50 (50.4), though the five night hours' 290
        // people take a shape each, which the busy hours after them make up for.
        ShapesOfADay{"BusyDay",
                     {{1, {50, 600}}, {2, {60, 600}}, {3, {70, 600}}, {4, {60, 600}},
                      {5, {50, 600}}, {6, {250, 2400}}, {7, {250, 2400}}, {8, {250, 2400}},
                      {9, {250, 2400}}},
                     {250, 1700},
                     381,
                     50},
        // 6 shapes' worth of cars, but 23 hours with one car each: every hour shows its car.
        ShapesOfADay{"OneBusyHourAmongQuietOnes", {{1, {0, 600}}}, {0, 1}, 29, 0},
        // Halves carried: 150 people in hours 10 and 11 are 2 shapes (1.5, rounded up) and then 1
        // (3 by then), not 2 and 2.
        ShapesOfADay{"HalvesCarried", {{10, {150, 600}}, {11, {150, 0}}}, {0, 0}, 6, 3}));

// The shapes on the road at the day's end drive out after it; then the street is empty.
TEST(DayPlaybackShapes, TheStreetEmptiesAfterTheDaysEnd) {
    HourTable table;
    table[24] = {60, 1250};
    const DayPlayback playback(table);
    std::vector<ShapeOnStreet> shapes;
    playback.shapesAt(kDayMillis, shapes);
    EXPECT_FALSE(shapes.empty());
    const std::int64_t empty = playback.emptyAt();
    ASSERT_GT(empty, kDayMillis);
    EXPECT_LE(empty, kDayMillis + kHourMillis);
    playback.shapesAt(empty - 1'000, shapes);
    EXPECT_FALSE(shapes.empty());
    playback.shapesAt(empty, shapes);
    EXPECT_TRUE(shapes.empty());
    EXPECT_EQ(playback.talliesAt(empty), (Tallies{1250, 60}));

    table[24] = {};
    table[3] = {60, 1250};
    EXPECT_EQ(DayPlayback(table).emptyAt(), kDayMillis);
}

// Days of traffic at the crossing, the same counts in every hour.
struct Traffic {
    const char* name;
    HourEntry everyHour;
};

void PrintTo(const Traffic& t, std::ostream* out) { *out << t.name; }

HourTable everyHour(const HourEntry& entry) {
    HourTable table;
    for (int h = 1; h <= kHours; ++h) table[h] = entry;
    return table;
}

// Where a car is along the road, in road lengths from its west end, as the street draws it.
struct Span {
    double from;
    double to;
};

Span carSpan(const ShapeOnStreet& car, const StreetPlan& plan) {
    const double front = car.progress * (1.0 + plan.carLength);
    if (car.lane == 0) return {front - plan.carLength, front};
    return {1.0 - front, 1.0 - front + plan.carLength};
}

// Rounding of whole milliseconds: spans that touch do not overlap.
constexpr double kTouch = 1e-6;

bool onTheCrossing(const Span& car, const StreetPlan& plan) {
    return car.to > plan.crossingWest + kTouch && car.from < plan.crossingEast - kTouch;
}

// Whether a person covers any of the lane's half of the road (lane 1 the far half).
bool onTheLane(const ShapeOnStreet& person, int lane) {
    const double fromFarSide = person.lane % 2 == 0 ? person.progress : 1.0 - person.progress;
    const double from = lane == 1 ? kWalkRoadStart : 0.5;
    const double to = lane == 1 ? 0.5 : kWalkRoadEnd;
    return fromFarSide + kPersonRadius > from + kTouch &&
           fromFarSide - kPersonRadius < to - kTouch;
}

class CrossingTest : public ::testing::TestWithParam<Traffic> {};

// Every 20 s of the day: no car is over the crossing while a person is on its lane, and no
// car runs into the one ahead of it, nor a person into the one ahead in the file.
TEST_P(CrossingTest, NoCarMeetsAPersonOrTheCarAhead) {
    const StreetPlan plan;
    const DayPlayback playback(everyHour(GetParam().everyHour), plan);
    std::vector<ShapeOnStreet> shapes;
    for (std::int64_t t = 0; t <= kDayMillis; t += 20'000) {
        playback.shapesAt(t, shapes);
        std::map<int, std::vector<double>> lines;  // progress by lane (cars) or file + 10
        for (const ShapeOnStreet& car : shapes) {
            if (car.kind != Traveller::Car) continue;
            lines[car.lane].push_back(car.progress);
            if (!onTheCrossing(carSpan(car, plan), plan)) continue;
            for (const ShapeOnStreet& person : shapes) {
                ASSERT_FALSE(person.kind == Traveller::Person && onTheLane(person, car.lane))
                    << "at " << t << " ms car " << car.hour << "/" << car.index << " meets person "
                    << person.hour << "/" << person.index;
            }
        }
        for (const ShapeOnStreet& person : shapes)
            if (person.kind == Traveller::Person)
                lines[10 + person.lane].push_back(person.progress);
        for (auto& [line, progress] : lines) {
            std::sort(progress.begin(), progress.end());
            const double length = line < 10 ? plan.carLength / (1.0 + plan.carLength)
                                            : 2 * kPersonRadius;
            for (std::size_t i = 1; i < progress.size(); ++i)
                ASSERT_GE(progress[i] - progress[i - 1], length - kTouch) << "at " << t << " ms";
        }
    }
}

// Cars held at the crossing are counted when they come, as without anyone crossing; none
// stays on the street for more than an hour, however busy the day.
TEST_P(CrossingTest, WaitingCarsCountInTheirHour) {
    const HourTable table = everyHour(GetParam().everyHour);
    HourTable noPeople = table;
    for (int h = 1; h <= kHours; ++h) noPeople[h].people = 0;
    const DayPlayback playback(table);
    const DayPlayback carsOnly(noPeople);
    std::map<std::tuple<int, std::int64_t, int>, std::pair<std::int64_t, double>> seen;
    std::map<std::tuple<int, std::int64_t, int>, std::int64_t> firstSeen;
    int held = 0;
    std::vector<ShapeOnStreet> shapes;
    for (std::int64_t t = 0; t <= kDayMillis; t += 30'000) {
        ASSERT_EQ(playback.talliesAt(t).cars, carsOnly.talliesAt(t).cars) << "at " << t << " ms";
        playback.shapesAt(t, shapes);
        for (const ShapeOnStreet& car : shapes) {
            if (car.kind != Traveller::Car) continue;
            const auto key = std::make_tuple(car.hour, car.index, car.lane);
            firstSeen.emplace(key, t);
            EXPECT_LE(t - firstSeen[key], kHourMillis) << "car " << car.hour << "/" << car.index;
            const auto before = seen.find(key);
            if (before != seen.end() && before->second.first == t - 30'000 &&
                before->second.second == car.progress)
                ++held;
            seen[key] = {t, car.progress};
        }
    }
    EXPECT_GT(held, 0) << "no car ever waited";
}

INSTANTIATE_TEST_SUITE_P(Days, CrossingTest,
                         ::testing::Values(Traffic{"BusyDay", {140, 330}},
                                           Traffic{"MaxEverywhere", {kMax, kMax}},
                                           Traffic{"FewPeople", {3, 600}},
                                           Traffic{"FewCars", {500, 12}}));

struct ScaleStep {
    std::int32_t busiest;
    std::int64_t scale;
};

void PrintTo(const ScaleStep& step, std::ostream* out) {
    *out << "busiest" << step.busiest << "_scale" << step.scale;
}

class ShapeScaleTest : public ::testing::TestWithParam<ScaleStep> {};

TEST_P(ShapeScaleTest, LeastPowerOfTenThatKeepsShapesFew) {
    HourSeries counts;
    for (int h = 1; h <= kHours; ++h) counts[h] = h == 7 ? GetParam().busiest : 3;
    EXPECT_EQ(shapeScale(counts), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Steps, ShapeScaleTest,
                         ::testing::Values(ScaleStep{0, 1}, ScaleStep{50, 1}, ScaleStep{51, 10},
                                           ScaleStep{500, 10}, ScaleStep{501, 100},
                                           ScaleStep{5000, 100}, ScaleStep{5001, 1000},
                                           ScaleStep{kMax, 100'000'000}, ScaleStep{kMin, 1}));

struct ScalesCase {
    std::int32_t busiestCars;
    std::int32_t busiestPeople;
    ShapeScales scales;
};

void PrintTo(const ScalesCase& c, std::ostream* out) {
    *out << "cars" << c.busiestCars << "_people" << c.busiestPeople;
}

class ShapeScalesTest : public ::testing::TestWithParam<ScalesCase> {};

// One scale for both, unless a series would then show less than one shape's worth in its
// busiest hour; the playback uses what is chosen.
TEST_P(ShapeScalesTest, OneScaleUnlessASeriesWouldVanish) {
    HourTable table;
    for (int h = 1; h <= kHours; ++h) table[h] = {h == 9 ? GetParam().busiestPeople : 0,
                                                 h == 17 ? GetParam().busiestCars : 0};
    EXPECT_EQ(shapeScalesFor(countsOf(table, seriesOf(SeriesId::Cars)),
                             countsOf(table, seriesOf(SeriesId::People))),
              GetParam().scales);
    const DayPlayback playback(table);
    EXPECT_EQ(playback.carScale(), GetParam().scales.cars);
    EXPECT_EQ(playback.peopleScale(), GetParam().scales.people);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeScalesTest,
    ::testing::Values(ScalesCase{0, 0, {1, 1, true}}, ScalesCase{50, 50, {1, 1, true}},
                      ScalesCase{330, 140, {10, 10, true}}, ScalesCase{600, 400, {100, 100, true}},
                      ScalesCase{51, 10, {10, 10, true}}, ScalesCase{51, 9, {10, 1, false}},
                      ScalesCase{120, 7, {10, 1, false}}, ScalesCase{600, 99, {100, 10, false}},
                      ScalesCase{5, 5000, {1, 100, false}}, ScalesCase{600, 0, {100, 100, true}},
                      ScalesCase{kMax, kMax, {100'000'000, 100'000'000, true}},
                      ScalesCase{kMax, -5, {100'000'000, 100'000'000, true}}));

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(PlaybackClockTest, DefaultSpeedIsOneHourInTwoSeconds) {
    PlaybackClock clock;
    clock.advance(seconds(2));
    EXPECT_EQ(clock.dayMillis(), kHourMillis);
    EXPECT_EQ(clock.speedText(), "1x");
}

// Short frames that each leave a part of a day millisecond add up to the same as one long step.
TEST(PlaybackClockTest, ManyFramesAddUpExactly) {
    PlaybackClock clock;
    clock.slower();
    clock.slower();
    for (int i = 0; i < 3000; ++i) clock.advance(std::chrono::nanoseconds(16'666'667));
    EXPECT_EQ(clock.dayMillis(), 22'500'000);  // 50.000001 s at a quarter: 12.5 h, plus 0.45 ms
}

// Frames each shorter than one day millisecond: only the carried parts move the day at all.
struct CarriedCase {
    int faster;  // presses of Faster (negative: Slower)
    std::int64_t frameNanos;
    int frames;
    std::int64_t dayMillis;
};

void PrintTo(const CarriedCase& c, std::ostream* out) {
    *out << (c.faster < 0 ? "slower" : "faster") << (c.faster < 0 ? -c.faster : c.faster) << "_"
         << c.frames << "_frames_of_" << c.frameNanos << "ns";
}

class CarriedFractionTest : public ::testing::TestWithParam<CarriedCase> {};

TEST_P(CarriedFractionTest, FramesBelowADayMillisecondAddUp) {
    PlaybackClock clock;
    for (int i = 0; i < GetParam().faster; ++i) clock.faster();
    for (int i = 0; i > GetParam().faster; --i) clock.slower();
    for (int i = 0; i < GetParam().frames; ++i)
        clock.advance(std::chrono::nanoseconds(GetParam().frameNanos));
    EXPECT_EQ(clock.dayMillis(), GetParam().dayMillis);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, CarriedFractionTest,
    ::testing::Values(CarriedCase{0, 500, 10, 9},         // 0.9 day ms a frame at 1x
                      CarriedCase{-2, 1'000, 100, 45},    // 0.45 at a quarter
                      CarriedCase{4, 30, 1'000, 864}));  // 0.864 at sixteen times

struct SpeedCase {
    int faster;  // presses of Faster (negative: Slower)
    const char* text;
    std::int64_t dayMillisInTwoSeconds;
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << (c.faster < 0 ? "slower" : "faster") << (c.faster < 0 ? -c.faster : c.faster) << "_is_"
         << c.text;
}

class PlaybackSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(PlaybackSpeedTest, StepsStopAtAQuarterAndSixteen) {
    PlaybackClock clock;
    for (int i = 0; i < GetParam().faster; ++i) clock.faster();
    for (int i = 0; i > GetParam().faster; --i) clock.slower();
    EXPECT_EQ(clock.speedText(), GetParam().text);
    clock.advance(seconds(2));
    EXPECT_EQ(clock.dayMillis(), GetParam().dayMillisInTwoSeconds);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlaybackSpeedTest,
                         ::testing::Values(SpeedCase{-1, "1/2x", kHourMillis / 2},
                                           SpeedCase{-2, "1/4x", kHourMillis / 4},
                                           SpeedCase{-5, "1/4x", kHourMillis / 4},
                                           SpeedCase{4, "16x", 16 * kHourMillis},
                                           SpeedCase{9, "16x", 16 * kHourMillis}));

// Set to where the street empties, the clock plays past the day's end up to it, and a finished
// clock stays finished when the end moves.
TEST(PlaybackClockTest, PlaysOnToItsEnd) {
    PlaybackClock clock;
    clock.setEnd(kDayMillis + kHourMillis / 4);
    clock.advance(seconds(48));
    EXPECT_EQ(clock.dayMillis(), kDayMillis);
    EXPECT_TRUE(clock.isRunning());
    clock.advance(seconds(1));
    EXPECT_EQ(clock.dayMillis(), kDayMillis + kHourMillis / 4);
    EXPECT_TRUE(clock.isFinished());
    clock.setEnd(kDayMillis + kHourMillis / 2);
    EXPECT_TRUE(clock.isFinished());
    EXPECT_EQ(clock.dayMillis(), kDayMillis + kHourMillis / 2);
    clock.seekTo(kDayMillis + kHourMillis);
    EXPECT_EQ(clock.dayMillis(), kDayMillis + kHourMillis / 2);
    clock.seekTo(kHourMillis);
    clock.setEnd(kHourMillis / 2);
    EXPECT_EQ(clock.dayMillis(), kHourMillis / 2);
    EXPECT_TRUE(clock.isFinished());
}

TEST(PlaybackClockTest, PausedHoldsAndTheDayEndStops) {
    PlaybackClock clock;
    clock.advance(milliseconds(500));
    clock.setPaused(true);
    clock.advance(seconds(5));
    EXPECT_EQ(clock.dayMillis(), kHourMillis / 4);
    clock.setPaused(false);
    clock.advance(seconds(60));
    EXPECT_EQ(clock.dayMillis(), kDayMillis);
    EXPECT_TRUE(clock.isFinished());
    EXPECT_FALSE(clock.isRunning());
    clock.restart();
    EXPECT_EQ(clock.dayMillis(), 0);
    EXPECT_TRUE(clock.isRunning());
}

}  // namespace
