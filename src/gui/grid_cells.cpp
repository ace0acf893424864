/*
 * Forwards each call to the string grid, converting texts between QString and Latin-1 bytes.
 */
#include "gui/grid_cells.h"

#include "platform/string_grid.h"

// Characters above U+00FF do not survive this conversion.
std::string GridCells::CellText(int col, int row) const {
    return grid_.cellString(col, row).toLatin1().toStdString();
}

void GridCells::SetCellText(int col, int row, const std::string& text) {
    grid_.setCellString(col, row,
                        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void GridCells::SetGridColour(TColor colour) { grid_.setGridColour(colour); }
