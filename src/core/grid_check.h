// The grid check: the only way typed text reaches the counts table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/day_document.h"
#include "core/translatable.h"

class MainState;

// What the check makes of the day's texts: the counts, the error bits (0, 5 or 17) and the cells
// it refused.
struct CheckResult {
    HourTable table;
    std::int32_t errorFlags = 0;
    CellMarks refused;
};

// Reads every cell's text as a whole number. A cell whose text is no number, nor a real that cuts
// to one, is refused and keeps its count of `previous`. Looks at nothing else and changes nothing.
CheckResult CheckTexts(const DayCellTexts& texts, const HourTable& previous);

// The check of the state's day: its counts and error bits become the check's, the report shows
// what was wrong, the texts are replaced by the counts' texts, and the cells refused are marked
// (DayDocument::refused).
void ReadGrid(MainState& state);

// What a refused cell says to the user who rests the pointer on it, and to a screen reader:
// "Not a whole number: the count 575 is kept", with the count the check kept written as the
// grid writes it.
std::string RefusedCellText(std::int32_t kept);
// The same as a marked text (translatable.h), with the place of the count.
inline constexpr std::string_view kRefusedCellText =
    QT_TRANSLATE_NOOP("GridCheck", "Not a whole number: the count %1 is kept");
// Prepares the day for output as Save does: blank cells become "0", then the check with its
// report. True when the check found nothing wrong.
bool PrepareGrid(MainState& state);
