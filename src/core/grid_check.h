// The grid check: the only way typed text reaches the counts table.
#pragma once

class TMainState;

// Parses all 48 data cells of the state's grid into its table, reports problems, rewrites the
// grid.
void ReadGrid(TMainState& state);
// Prepares the grid for output as Save does: blank cells become "0", then the grid check with
// its report. True when the check found nothing wrong.
bool PrepareGrid(TMainState& state);
