// Moving the hourly counts table into the grid, and preparing blank cells.
#pragma once

class TMainState;

// Writes every count into its cell, hour by hour.
void ShowTable(TMainState& state);
// Sets every count to 0, then ShowTable.
void ClearTable(TMainState& state);
// Writes "0" into every data cell that holds the empty text.
void FillBlankCells(TMainState& state);
