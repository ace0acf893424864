// Moving the hourly counts table into the day's texts, and preparing blank cells.
#pragma once

#include "core/day_document.h"

class MainState;

// Every count's text, in the cells' order (hour by hour, the series in their order).
TextWrites TableTexts(const HourTable& table);

// Writes every count's text into its cell, hour by hour; `why` is the command it belongs to (the
// check's rewrite, Load, Clear).
void ShowTable(MainState& state, ChangeKind why);
// Sets every count to 0, then ShowTable; no cell is marked refused any more.
void ClearTable(MainState& state);
// Writes "0" into every cell that holds the empty text.
void FillBlankCells(MainState& state);
