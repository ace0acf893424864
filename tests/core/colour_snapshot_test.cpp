// The colour-slot snapshot behind the Colours window's Cancel.
#include <gtest/gtest.h>

#include "core/colour_settings.h"

namespace {

void fillSlots(ColourSlots& slots, ColourCode first) {
    for (int slot = 1; slot <= kColourSlots; ++slot) slots[slot] = first + slot;
}

TEST(ColourSnapshot, RestorePutsBackAllFiveSlotsAsTheSnapshotFoundThem) {
    ColourSlots slots;
    ColourSlots snapshot;
    fillSlots(slots, 100);
    const ColourSlots opened = slots;
    snapshotColours(slots, snapshot);
    fillSlots(slots, 200);  // chosen in the window, slots 4 and 5 included
    restoreColours(slots, snapshot);
    EXPECT_EQ(slots, opened);
}

// Each opening takes a fresh snapshot: Cancel goes back to the latest opening, not the first.
TEST(ColourSnapshot, RestoreGoesBackToTheLatestSnapshot) {
    ColourSlots slots;
    ColourSlots snapshot;
    fillSlots(slots, 100);
    snapshotColours(slots, snapshot);
    fillSlots(slots, 200);
    const ColourSlots confirmed = slots;
    snapshotColours(slots, snapshot);
    fillSlots(slots, 300);
    restoreColours(slots, snapshot);
    EXPECT_EQ(slots, confirmed);
}

}  // namespace
