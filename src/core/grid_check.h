// The grid check: the only way typed text reaches the counts table. It comes in two halves, so
// that the window can show the check's report between them: the grid still shows what was typed
// while the report is open, and is rewritten once it is closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/day_document.h"
#include "core/translatable.h"

// What the check makes of the day's texts: the counts, the error bits (0, 5 or 17) and the cells
// it refused.
struct CheckResult {
    HourTable table;
    std::int32_t errorFlags = 0;
    CellMarks refused;
};

// Reads every cell's text as a whole number, the `typed` cell's as its typed text. A cell whose
// text is no number, nor a real that cuts to one, is refused and keeps its count of `previous`.
// Looks at nothing else and changes nothing.
CheckResult checkTexts(const DayCellTexts& texts, const HourTable& previous,
                       const std::optional<TextWrite>& typed = std::nullopt);

// The check's first half: the day's counts and error bits become the check's of its texts, what
// is typed into an open cell editor read in its cell's place (DayDocument::typedText). The
// result's error bits are the report (errorReportText) to show before the second half.
CheckResult readGrid(DayDocument& day);
// The second half, with the first half's refused cells: the edit typed so far goes into its cell
// as the count the check read of it, the texts are replaced by the counts' texts (as part of the
// change before them), and the cells refused are marked (DayDocument::refused). The texts then
// read as `day.table`.
void showCheckedGrid(DayDocument& day, const CellMarks& refused);

// What a refused cell says to the user who rests the pointer on it, and to a screen reader:
// "Not a whole number: the count 575 is kept", with the count the check kept written as the
// grid writes it.
std::string refusedCellText(std::int32_t kept);
// The same as a marked text (translatable.h), with the place of the count.
inline constexpr std::string_view kRefusedCellText =
    QT_TRANSLATE_NOOP("GridCheck", "Not a whole number: the count %1 is kept");
