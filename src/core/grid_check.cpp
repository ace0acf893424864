// The grid check: the only way typed text reaches the counts table.
#include "core/grid_check.h"

#include <cstdint>
#include <string>

#include "core/counts_table.h"
#include "core/error_report.h"
#include "core/grid_shape.h"
#include "core/main_state.h"
#include "core/number_texts.h"

namespace {

// Judges one cell on its own. A cell that is neither an integer nor a real that cuts to a whole
// number keeps its old count and sets 17; a real that does sets 5 unless 17 is already there.
void ReadCell(const CellGrid& grid, int col, int row, std::int32_t& count,
              std::int32_t& errorFlags) {
    const std::string text = grid.CellText(col, row);
    if (text.empty()) {
        count = 0;
        return;
    }
    if (TryTextToInteger(text, count)) return;
    // Not an integer: try it as a real. Bad texts are common here, so nothing is raised.
    double real = 0.0;
    const bool converted =
        TryTextToReal(text, real) == RealFailure::kNone && TryTruncateReal(real, count);
    if (!converted) errorFlags = kLetterInCell;
    if (errorFlags == 0) errorFlags = kRealConverted;
}

}  // namespace

void ReadGrid(TMainState& state) {
    state.ErrorFlags = 0;
    const CellGrid& grid = *state.StringGrid1;
    for (int h = 1; h <= kHours; ++h) {
        HourEntry& hour = state.Table[h];
        ReadCell(grid, h, kCarsRow, hour.Cars, state.ErrorFlags);
        ReadCell(grid, h, kPeopleRow, hour.People, state.ErrorFlags);
    }
    if (state.ErrorFlags != 0) ShowErrors(state, state.ErrorFlags);
    ShowTable(state);
}

bool PrepareGrid(TMainState& state) {
    FillBlankCells(state);
    ReadGrid(state);
    return state.ErrorFlags == 0;
}
