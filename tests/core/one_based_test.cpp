// The arrays addressed 1 to N (the hours' counts, the colour slots) refuse every index out of
// their range, in every build, with the failure the command's failure box shows.
#include "core/one_based.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <stdexcept>
#include <string>

#include "core/colour_slots.h"
#include "core/hour_table.h"

namespace {

struct IndexCase {
    int index;
    const char* message;
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.index; }

class AnHourOutOfRange : public ::testing::TestWithParam<IndexCase> {};

// Read or written, the index is refused before anything is touched: the table is as it was.
TEST_P(AnHourOutOfRange, IsRefusedAndTouchesNothing) {
    HourTable table;
    for (int hour = 1; hour <= kHours; ++hour) table[hour] = {hour, -hour};
    const HourTable before = table;
    const HourTable& reading = table;
    for (const bool write : {false, true}) {
        try {
            if (write) {
                table[GetParam().index].cars = 7;
            } else {
                static_cast<void>(reading[GetParam().index]);
            }
            ADD_FAILURE() << "the index was taken";
        } catch (const std::out_of_range& refused) {
            EXPECT_STREQ(refused.what(), GetParam().message);
        }
    }
    EXPECT_EQ(table, before);
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, AnHourOutOfRange,
    ::testing::Values(IndexCase{0, "Index 0 is outside 1 to 24"},
                      IndexCase{25, "Index 25 is outside 1 to 24"},
                      IndexCase{-1, "Index -1 is outside 1 to 24"},
                      IndexCase{INT_MIN, "Index -2147483648 is outside 1 to 24"},
                      IndexCase{INT_MAX, "Index 2147483647 is outside 1 to 24"}));

// The first and the last index reach the first and the last entry, in the array's order.
TEST(OneBased, AddressesItsEntriesFromOne) {
    HourTable table;
    table[1].cars = 11;
    table[kHours].people = 24;
    EXPECT_EQ(table.begin()->cars, 11);
    EXPECT_EQ((table.end() - 1)->people, 24);
    EXPECT_EQ(std::distance(table.begin(), table.end()), kHours);
}

TEST(OneBased, TheColourSlotsAreCheckedAlike) {
    ColourSlots slots;
    slots[kColourSlots] = 5;
    slots[ColourSlot::People] = 3;
    EXPECT_EQ(slots[5], 5);
    EXPECT_EQ(slots[3], 3);
    EXPECT_THROW(slots[kColourSlots + 1] = 1, std::out_of_range);
    EXPECT_THROW(static_cast<void>(slots[0]), std::out_of_range);
}

}  // namespace
