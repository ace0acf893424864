// The colour settings file: three colour values read once at start-up into slots 1 to 3.
#pragma once

#include <optional>

#include "core/colour_slots.h"
#include "core/text_files.h"

class HostFiles;

inline constexpr const char* kColourSettingsFile = "CarData.Ini";

// What the reading of the colour settings file gave.
struct ColourReading {
    // Slots 1 to 3 as read, the others 0. After a failure, the slots before the failing line hold
    // what was read.
    ColourSlots colours;
    // The failure that ended the reading; the grid colour is then not to be applied.
    std::optional<IoFailure> failure;
};

// Reads slots 1 to 3 from the colour settings file in the current folder, through `host`. Only a
// missing file is made anew, with the default content (three black entries), and then read; one
// that exists but cannot be read is left exactly as it is.
ColourReading readColourSettings(HostFiles& host);

// The Colours window keeps a snapshot of the slots as they were when it opened, so that its
// Cancel can put them back.
// Copies all five slots into the snapshot.
void snapshotColours(const ColourSlots& slots, ColourSlots& snapshot);
// Copies the snapshot back into all five slots.
void restoreColours(ColourSlots& slots, const ColourSlots& snapshot);
