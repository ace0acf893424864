// Save and Load: the 48-line simulation file, Cars[h] then People[h] for every hour.
#pragma once

class TMainState;

// Asks for a file name and, unless error bits are pending, reads the table from that file.
void LoadData(TMainState& state);
// Fills blank cells, asks for a file name, runs the grid check and writes the table only when
// the check found nothing wrong.
void SaveData(TMainState& state);
