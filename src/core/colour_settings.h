// The colour settings file: three colour values read once at start-up into slots 1 to 3.
#pragma once

#include "main_state.h"

inline constexpr const char* kColourSettingsFile = "CarData.Ini";

// Puts slot 1 on the grid.
void ApplyGridColour();
// Reads slots 1 to 3 from the colour settings file at start-up, then ApplyGridColour.
void LoadColours();

// The slots as they were when the Colours window was last opened, so that its Cancel can put
// them back.
extern ColourSlots SavedColours;
// Copies all five slots into SavedColours.
void SnapshotColours();
// Copies SavedColours back into all five slots.
void RestoreColours();
