// Moving the hourly counts table into the grid, and preparing blank cells.
#include "core/counts_table.h"

#include "core/grid_shape.h"
#include "core/main_state.h"
#include "core/number_texts.h"

void ShowTable(TMainState& state) {
    CellGrid& grid = *state.StringGrid1;
    for (int h = 1; h <= kHours; ++h) {
        const HourEntry& hour = state.Table[h];
        grid.SetCellText(h, kCarsRow, IntegerToText(hour.Cars));
        grid.SetCellText(h, kPeopleRow, IntegerToText(hour.People));
    }
}

void ClearTable(TMainState& state) {
    for (int h = 1; h <= kHours; ++h) {
        state.Cars[h] = 0;
        state.People[h] = 0;
    }
    ShowTable(state);
}

void FillBlankCells(TMainState& state) {
    CellGrid& grid = *state.StringGrid1;
    for (int h = 1; h <= kHours; ++h) {
        for (int row : {kCarsRow, kPeopleRow}) {
            if (grid.CellText(h, row).empty()) grid.SetCellText(h, row, "0");
        }
    }
}
