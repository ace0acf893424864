// The day's cells by the grid's coordinates, as the window tests write them: column h is hour
// h, row 1 the cars and row 2 the people. A write here is the program's own rewrite (as the
// check's is): it joins the newest step of a window's undo history, or is no step at all.
#pragma once

#include <QString>

#include "core/day_document.h"
#include "core/day_series.h"

inline CellId dayCell(int col, int row) {
    return {col, static_cast<SeriesId>(row - kDaySeries.front().gridRow)};
}

inline void writeDayCell(DayDocument& day, int col, int row, const QString& text) {
    day.change(ChangeKind::Rewrite, {{dayCell(col, row), text.toStdString()}});
}
