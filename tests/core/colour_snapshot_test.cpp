// The colour-slot snapshot behind the Colours window's Cancel, on a window-free stand-in.
#include <gtest/gtest.h>

#include "colour_settings.h"
#include "stand_in_window.h"

namespace {

void FillSlots(StandInWindow& window, TColor first) {
    for (int slot = 1; slot <= kColourSlots; ++slot) window.Colours[slot] = first + slot;
}

TEST(ColourSnapshot, RestorePutsBackAllFiveSlotsAsTheSnapshotFoundThem) {
    StandInWindow window;
    FillSlots(window, 100);
    const ColourSlots opened = window.Colours;
    SnapshotColours();
    FillSlots(window, 200);  // chosen in the window, slots 4 and 5 included
    RestoreColours();
    EXPECT_EQ(window.Colours, opened);
}

// Each opening takes a fresh snapshot: Cancel goes back to the latest opening, not the first.
TEST(ColourSnapshot, RestoreGoesBackToTheLatestSnapshot) {
    StandInWindow window;
    FillSlots(window, 100);
    SnapshotColours();
    FillSlots(window, 200);
    const ColourSlots confirmed = window.Colours;
    SnapshotColours();
    FillSlots(window, 300);
    RestoreColours();
    EXPECT_EQ(window.Colours, confirmed);
}

}  // namespace
