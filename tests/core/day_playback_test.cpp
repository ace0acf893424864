// The day played back: tallies at the start, mid-hour, each hour's end and the day's end for a
// table of days; where the shapes are; the shape scale's steps; the clock's speeds.
#include "core/day_playback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <vector>

#include "core/playback_clock.h"

void PrintTo(const Tallies& t, std::ostream* out) {
    *out << t.Cars << " cars, " << t.People << " people";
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

HourTable TableOf(const Day& d) {
    HourTable table;
    for (int h = 1; h <= kHours; ++h) table[h] = d.hours.contains(h) ? d.hours.at(h) : d.others;
    return table;
}

// What has passed once `hour` is over, summed here the plain way: negatives add nothing.
Tallies PassedBy(const HourTable& table, int hour) {
    Tallies sum;
    for (int h = 1; h <= hour; ++h) {
        sum.Cars += table[h].Cars > 0 ? table[h].Cars : 0;
        sum.People += table[h].People > 0 ? table[h].People : 0;
    }
    return sum;
}

std::int64_t Positive(std::int32_t count) { return count > 0 ? count : 0; }

class DayTalliesTest : public ::testing::TestWithParam<Day> {};

TEST_P(DayTalliesTest, StartIsEmpty) {
    EXPECT_EQ(DayPlayback(TableOf(GetParam())).TalliesAt(0), Tallies{});
}

TEST_P(DayTalliesTest, EachHourEndHoldsTheFinishedHours) {
    const HourTable table = TableOf(GetParam());
    const DayPlayback playback(table);
    for (int h = 1; h <= kHours; ++h) {
        EXPECT_EQ(playback.TalliesAt(h * kHourMillis), PassedBy(table, h)) << "end of hour " << h;
        // The hour's last arrivals come at its very end, not before.
        const Tallies justBefore = playback.TalliesAt(h * kHourMillis - 1);
        const bool carsStillToCome = justBefore.Cars < PassedBy(table, h).Cars;
        const bool peopleStillToCome = justBefore.People < PassedBy(table, h).People;
        EXPECT_EQ(carsStillToCome, Positive(table[h].Cars) > 0);
        EXPECT_EQ(peopleStillToCome, Positive(table[h].People) > 0);
    }
}

TEST_P(DayTalliesTest, MidHourHoldsHalfTheHourSoFar) {
    const HourTable table = TableOf(GetParam());
    const DayPlayback playback(table);
    for (int h = 1; h <= kHours; ++h) {
        const Tallies before = PassedBy(table, h - 1);
        const Tallies expected{before.Cars + Positive(table[h].Cars) / 2,
                               before.People + Positive(table[h].People) / 2};
        EXPECT_EQ(playback.TalliesAt((h - 1) * kHourMillis + kHourMillis / 2), expected)
            << "middle of hour " << h;
    }
}

TEST_P(DayTalliesTest, DayEndHoldsTheTotals) {
    const DayPlayback playback(TableOf(GetParam()));
    EXPECT_EQ(playback.DayTotals(), GetParam().totals);
    EXPECT_EQ(playback.TalliesAt(kDayMillis + kHourMillis), GetParam().totals);
    EXPECT_EQ(DayPlayback::HourAt(kDayMillis), 24);
}

TEST_P(DayTalliesTest, NoHourShowsTooManyShapes) {
    const DayPlayback playback(TableOf(GetParam()));
    std::vector<ShapeOnStreet> shapes;
    for (std::int64_t t = 0; t <= kDayMillis; t += kHourMillis / 8) {
        playback.ShapesAt(t, shapes);
        for (const ShapeOnStreet& s : shapes) {
            EXPECT_GE(s.Progress, 0.0);
            EXPECT_LT(s.Progress, 1.0);
            EXPECT_LT(s.Index, kMostShapesPerHour);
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
    EXPECT_EQ(DayPlayback::HourAt(0), 1);
    EXPECT_EQ(DayPlayback::HourAt(kHourMillis - 1), 1);
    EXPECT_EQ(DayPlayback::HourAt(kHourMillis), 2);
    EXPECT_EQ(DayPlayback::HourAt(kDayMillis - 1), 24);
}

// Ten cars in hour 1 enter at tenths of the hour and take a quarter hour through the street:
// at half past, the cars of 0.3, 0.4 and 0.5 are out, 0.8, 0.4 and 0 of the way along.
TEST(DayPlaybackShapes, CarsAreWhereTheirEntryPutsThem) {
    HourTable table;
    table[1].Cars = 10;
    const DayPlayback playback(table);
    std::vector<ShapeOnStreet> shapes;
    playback.ShapesAt(kHourMillis / 2, shapes);
    ASSERT_EQ(shapes.size(), 3u);
    const double expected[] = {0.8, 0.4, 0.0};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i].Kind, Traveller::Car);
        EXPECT_EQ(shapes[i].Index, static_cast<std::int64_t>(i) + 2);
        EXPECT_EQ(shapes[i].Lane, static_cast<int>(i + 2) % kCarLanes);
        EXPECT_NEAR(shapes[i].Progress, expected[i], 1e-9);
    }
}

// The last people of an hour are still on the crossing after it: hour 1's two people enter at
// its middle and end, and take half an hour over the crossing.
TEST(DayPlaybackShapes, PeopleOfTheHourBeforeStillCross) {
    HourTable table;
    table[1].People = 2;
    table[2].People = 1;
    const DayPlayback playback(table);
    std::vector<ShapeOnStreet> shapes;
    playback.ShapesAt(kHourMillis + kHourMillis / 4, shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].Kind, Traveller::Person);
    EXPECT_EQ(shapes[0].Hour, 1);
    EXPECT_EQ(shapes[0].Index, 1);
    EXPECT_NEAR(shapes[0].Progress, 0.5, 1e-9);
    playback.ShapesAt(kHourMillis + kHourMillis / 2, shapes);
    ASSERT_EQ(shapes.size(), 0u) << "hour 1 has left and hour 2's one person comes at its end";
}

// With more than a screenful, one shape stands for several: it enters with the first of them,
// so 120 cars at one per ten give 12 shapes, the first as soon as the first car comes.
TEST(DayPlaybackShapes, OneShapeStandsForItsScale) {
    HourTable table;
    table[1].Cars = 120;
    const DayPlayback playback(table);
    ASSERT_EQ(playback.CarScale(), 10);
    std::vector<ShapeOnStreet> shapes;
    playback.ShapesAt(kHourMillis / 120, shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].Progress, 0.0);
    playback.ShapesAt(kHourMillis, shapes);
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.back().Index, 11);
}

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
    EXPECT_EQ(ShapeScale(counts), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Steps, ShapeScaleTest,
                         ::testing::Values(ScaleStep{0, 1}, ScaleStep{50, 1}, ScaleStep{51, 10},
                                           ScaleStep{500, 10}, ScaleStep{501, 100},
                                           ScaleStep{5000, 100}, ScaleStep{5001, 1000},
                                           ScaleStep{kMax, 100'000'000}, ScaleStep{kMin, 1}));

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(PlaybackClockTest, DefaultSpeedIsOneHourInTwoSeconds) {
    PlaybackClock clock;
    clock.Advance(seconds(2));
    EXPECT_EQ(clock.DayMillis(), kHourMillis);
    EXPECT_EQ(clock.SpeedText(), "1x");
}

// Short frames that each leave a part of a day millisecond add up to the same as one long step.
TEST(PlaybackClockTest, ManyFramesAddUpExactly) {
    PlaybackClock clock;
    clock.Slower();
    clock.Slower();
    for (int i = 0; i < 3000; ++i) clock.Advance(std::chrono::nanoseconds(16'666'667));
    EXPECT_EQ(clock.DayMillis(), 22'500'000);  // 50.000001 s at a quarter: 12.5 h, plus 0.45 ms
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
    for (int i = 0; i < GetParam().faster; ++i) clock.Faster();
    for (int i = 0; i > GetParam().faster; --i) clock.Slower();
    for (int i = 0; i < GetParam().frames; ++i)
        clock.Advance(std::chrono::nanoseconds(GetParam().frameNanos));
    EXPECT_EQ(clock.DayMillis(), GetParam().dayMillis);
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
    for (int i = 0; i < GetParam().faster; ++i) clock.Faster();
    for (int i = 0; i > GetParam().faster; --i) clock.Slower();
    EXPECT_EQ(clock.SpeedText(), GetParam().text);
    clock.Advance(seconds(2));
    EXPECT_EQ(clock.DayMillis(), GetParam().dayMillisInTwoSeconds);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlaybackSpeedTest,
                         ::testing::Values(SpeedCase{-1, "1/2x", kHourMillis / 2},
                                           SpeedCase{-2, "1/4x", kHourMillis / 4},
                                           SpeedCase{-5, "1/4x", kHourMillis / 4},
                                           SpeedCase{4, "16x", 16 * kHourMillis},
                                           SpeedCase{9, "16x", 16 * kHourMillis}));

TEST(PlaybackClockTest, PausedHoldsAndTheDayEndStops) {
    PlaybackClock clock;
    clock.Advance(milliseconds(500));
    clock.SetPaused(true);
    clock.Advance(seconds(5));
    EXPECT_EQ(clock.DayMillis(), kHourMillis / 4);
    clock.SetPaused(false);
    clock.Advance(seconds(60));
    EXPECT_EQ(clock.DayMillis(), kDayMillis);
    EXPECT_TRUE(clock.Finished());
    EXPECT_FALSE(clock.Running());
    clock.Restart();
    EXPECT_EQ(clock.DayMillis(), 0);
    EXPECT_TRUE(clock.Running());
}

}  // namespace
