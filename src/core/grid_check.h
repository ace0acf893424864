// The grid check: the only way typed text reaches the counts table.
#pragma once

// Parses all 48 data cells into the table, reports problems, rewrites the grid.
void ReadGrid();
// Prepares the grid for output as Save does: blank cells become "0", then the grid check with
// its report. True when the check found nothing wrong.
bool PrepareGrid();
