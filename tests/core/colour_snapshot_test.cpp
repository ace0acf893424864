// The colour-slot snapshot behind the Colours window's Cancel.
#include <gtest/gtest.h>

#include "core/colour_settings.h"

namespace {

void FillSlots(ColourSlots& slots, ColourCode first) {
    for (int slot = 1; slot <= kColourSlots; ++slot) slots[slot] = first + slot;
}

TEST(ColourSnapshot, RestorePutsBackAllFiveSlotsAsTheSnapshotFoundThem) {
    ColourSlots slots;
    ColourSlots snapshot;
    FillSlots(slots, 100);
    const ColourSlots opened = slots;
    SnapshotColours(slots, snapshot);
    FillSlots(slots, 200);  // chosen in the window, slots 4 and 5 included
    RestoreColours(slots, snapshot);
    EXPECT_EQ(slots, opened);
}

// Each opening takes a fresh snapshot: Cancel goes back to the latest opening, not the first.
TEST(ColourSnapshot, RestoreGoesBackToTheLatestSnapshot) {
    ColourSlots slots;
    ColourSlots snapshot;
    FillSlots(slots, 100);
    SnapshotColours(slots, snapshot);
    FillSlots(slots, 200);
    const ColourSlots confirmed = slots;
    SnapshotColours(slots, snapshot);
    FillSlots(slots, 300);
    RestoreColours(slots, snapshot);
    EXPECT_EQ(slots, confirmed);
}

}  // namespace
