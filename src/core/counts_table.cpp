// Moving the hourly counts table into the grid, and preparing blank cells.
#include "counts_table.h"

#include "grid_shape.h"
#include "main_state.h"
#include "number_texts.h"

void ShowTable() {
    CellGrid& grid = *Form1->StringGrid1;
    for (int h = 1; h <= kHours; ++h) {
        const HourEntry& hour = Form1->Table[h];
        grid.SetCellText(h, kCarsRow, IntegerToText(hour.Cars));
        grid.SetCellText(h, kPeopleRow, IntegerToText(hour.People));
    }
}

void ClearTable() {
    for (int h = 1; h <= kHours; ++h) {
        Form1->Cars[h] = 0;
        Form1->People[h] = 0;
    }
    ShowTable();
}

void FillBlankCells() {
    CellGrid& grid = *Form1->StringGrid1;
    for (int h = 1; h <= kHours; ++h) {
        for (int row : {kCarsRow, kPeopleRow}) {
            if (grid.CellText(h, row).empty()) grid.SetCellText(h, row, "0");
        }
    }
}
