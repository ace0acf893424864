// The grid check: the only way typed text reaches the counts table.
#pragma once

#include <cstdint>

#include "core/day_document.h"

class MainState;

// What the check makes of the day's texts: the counts and the error bits (0, 5 or 17).
struct CheckResult {
    HourTable table;
    std::int32_t errorFlags = 0;
};

// Reads every cell's text as a whole number. A cell whose text is no number, nor a real that cuts
// to one, keeps its count of `previous`. Looks at nothing else and changes nothing.
CheckResult CheckTexts(const DayCellTexts& texts, const HourTable& previous);

// The check of the state's day: its counts and error bits become the check's, the report shows
// what was wrong, and the texts are replaced by the counts' texts.
void ReadGrid(MainState& state);
// Prepares the day for output as Save does: blank cells become "0", then the check with its
// report. True when the check found nothing wrong.
bool PrepareGrid(MainState& state);
