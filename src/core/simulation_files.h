// Save and Load: the 48-line simulation file, Cars[h] then People[h] for every hour.
#pragma once

#include <string>

#include "core/main_state.h"

class TextFile;

// Asks for a file name and, unless error bits are pending, reads the table from that file.
// True when the file was read.
bool LoadData(MainState& state);
// Load after its dialog: unless error bits are pending, reads the table from the named file
// (a file given on the command line or dropped on the window is loaded so). True when it was read.
bool LoadDataFrom(MainState& state, const std::string& fileName);
// Fills blank cells, asks for a file name, runs the grid check and writes the table only when
// the check found nothing wrong. True when the file was written.
bool SaveData(MainState& state);

// The 48 counts of the file the channel was last named for (SetFileName), by the reading rules.
// Throws IoFailure for a file that cannot be read; `table` is then as it was.
void ReadSimulationFile(TextFile& file, HourTable& table);
// Writes the 48 counts into the file the channel was last named for, exactly as Save does,
// replacing it only once every line is written. Throws IoFailure when it cannot.
void WriteSimulationFile(TextFile& file, const HourTable& table);
