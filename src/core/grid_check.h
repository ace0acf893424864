// The grid check: the only way typed text reaches the counts table.
#pragma once

class TMainState;

// Parses all 48 data cells of the state's grid into its table, reports problems, rewrites the
// grid.
void ReadGrid(TMainState& state);
