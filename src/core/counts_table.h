// Moving the hourly counts table into the day's texts, and preparing blank cells.
#pragma once

#include "core/day_document.h"

// Every count's text, in the cells' order (hour by hour, the series in their order).
TextWrites tableTexts(const HourTable& table);

// Writes every count's text into its cell, hour by hour; `why` is the command it belongs to (the
// check's rewrite, Load, Clear). The texts then read as the counts, cell for cell.
void showTable(DayDocument& day, ChangeKind why);
// Sets every count to 0, then showTable; no cell is marked refused any more.
void clearTable(DayDocument& day);
// Writes "0" into every cell that holds the empty text. The check reads both as 0, so the counts
// the texts read as stay the same.
void fillBlankCellsIn(DayDocument& day);
