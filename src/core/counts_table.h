// Moving the hourly counts table into the grid, and preparing blank cells.
#pragma once

// Writes every count into its cell, hour by hour.
void ShowTable();
// Sets every count to 0, then ShowTable.
void ClearTable();
// Writes "0" into every data cell that holds the empty text.
void FillBlankCells();
