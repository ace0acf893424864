// The grid check: the only way typed text reaches the counts table.
#include "core/grid_check.h"

#include <string>

#include "core/counts_table.h"
#include "core/failure_codes.h"
#include "core/number_texts.h"

namespace {

// Judges one cell on its own. A cell that is neither an integer nor a real that cuts to a whole
// number keeps its old count, sets 17 and is refused; a real that does sets 5 unless 17 is
// already there. Returns whether the cell was refused.
bool readCell(const std::string& text, std::int32_t& count, std::int32_t& errorFlags) {
    if (text.empty()) {
        count = 0;
        return false;
    }
    if (tryTextToInteger(text, count)) return false;
    // Not an integer: try it as a real. Bad texts are common here, so nothing is raised.
    double real = 0.0;
    const bool converted =
        tryTextToReal(text, real) == RealFailure::KNone && tryTruncateReal(real, count);
    if (!converted) errorFlags = kLetterInCell;
    if (errorFlags == 0) errorFlags = kRealConverted;
    return !converted;
}

}  // namespace

CheckResult checkTexts(const DayCellTexts& texts, const HourTable& previous,
                       const std::optional<TextWrite>& typed) {
    CheckResult result{previous, 0, {}};
    for (int index = 0; index < kCellCount; ++index) {
        const CellId cell = cellAt(index);
        std::int32_t& count = result.table[cell.hour].*seriesOf(cell.series).count;
        const std::string& text = typed && typed->cell == cell ? typed->text : texts[index];
        if (readCell(text, count, result.errorFlags)) {
            result.refused.set(static_cast<std::size_t>(index));
        }
    }
    return result;
}

CheckResult readGrid(DayDocument& day) {
    CheckResult checked = checkTexts(day.texts(), day.table, day.typedText());
    day.table = checked.table;
    day.errorFlags = checked.errorFlags;
    return checked;
}

// The edit typed so far (the text the first half read: the report in between is modal) goes into
// its cell as the check writes it: a step of the user's when that is another text than the cell
// had (the rewrite then joins it), nothing when the check made the typed text the cell's own
// again. The marks come once the cells show the counts kept, which is what they speak of.
void showCheckedGrid(DayDocument& day, const CellMarks& refused) {
    if (const std::optional<TextWrite> typed = day.typedText()) {
        const CellId cell = typed->cell;
        day.takeTypedText({cell, integerToText(day.table[cell.hour].*seriesOf(cell.series).count)});
    }
    showTable(day, ChangeKind::Rewrite);
    day.markRefused(refused);
}

std::string refusedCellText(std::int32_t kept) {
    std::string text(kRefusedCellText);
    text.replace(text.find("%1"), 2, integerToText(kept));
    return text;
}
