// Screen-reader access to StringGrid: the grid reports itself as a table of its data cells, with
// the heading row and the label column as the header cells, and the open cell editor as one more
// child.
#pragma once

#include <QPoint>

// Installs the accessibility factory for StringGrid and its cell editor. Safe to call more than
// once; every StringGrid calls it when constructed.
void InstallStringGridAccessibility();

// The child index of cell (col, row) in the grid's accessible interface: the data cells row by
// row, then the heading row, the label column and the corner. The open editor comes last, at
// index colCount * rowCount.
int AccessibleCellIndex(int col, int row, int colCount, int rowCount);
// The cell (x = column, y = row) of a child index below colCount * rowCount.
QPoint AccessibleIndexCell(int index, int colCount, int rowCount);
