// The counts grid as the data procedures see it: cell texts as 8-bit (Latin-1) strings and the
// grid colour, over the string grid's own texts and colour.
#pragma once

#include <string>

#include "core/seams.h"

class StringGrid;

class GridCells : public CellGrid {
public:
    explicit GridCells(StringGrid& grid) : grid_(grid) {}

    std::string CellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    void SetGridColour(TColor colour) override;

private:
    StringGrid& grid_;
};
