// The colour settings file: three colour values read once at start-up into slots 1 to 3.
#pragma once

inline constexpr const char* kColourSettingsFile = "CarData.Ini";

// Puts slot 1 on the grid.
void ApplyGridColour();
// Reads slots 1 to 3 from the colour settings file at start-up, then ApplyGridColour.
void LoadColours();
