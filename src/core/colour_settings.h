// The colour settings file: three colour values read once at start-up into slots 1 to 3.
#pragma once

#include "core/main_state.h"

inline constexpr const char* kColourSettingsFile = "CarData.Ini";

// Puts slot 1 on the state's grid.
void ApplyGridColour(MainState& state);
// Reads slots 1 to 3 from the colour settings file at start-up, then ApplyGridColour.
void LoadColours(MainState& state);

// The Colours window keeps a snapshot of the slots as they were when it opened, so that its
// Cancel can put them back.
// Copies all five slots into the snapshot.
void SnapshotColours(const ColourSlots& slots, ColourSlots& snapshot);
// Copies the snapshot back into all five slots.
void RestoreColours(ColourSlots& slots, const ColourSlots& snapshot);
