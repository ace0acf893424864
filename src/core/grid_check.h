// The grid check: the only way typed text reaches the counts table.
#pragma once

// Parses all 48 data cells into the table, reports problems, rewrites the grid.
void ReadGrid();
