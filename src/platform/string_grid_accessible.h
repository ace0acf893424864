// Screen-reader access to StringGrid: the grid reports itself as a table whose children are its
// cells, with the heading row and the label column as the header cells.
#pragma once

// Installs the accessibility factory for StringGrid. Safe to call more than once; every
// StringGrid calls it when constructed.
void InstallStringGridAccessibility();

// The child index of cell (col, row) in the grid's accessible interface.
inline int AccessibleCellIndex(int col, int row, int colCount) { return row * colCount + col; }
