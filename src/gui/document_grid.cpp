/*
 * Keeps the grid and the day in step without echoes. A text changed in the grid goes to the day
 * under the kind of the user's change under way, and the day's observer calls bring its texts back
 * through show(). While show() writes, showing_ makes gridTextChanged() ignore the grid's own
 * signal.
 */
#include "gui/document_grid.h"

#include <QScopedValueRollback>

DocumentGrid::DocumentGrid(DayDocument& day, StringGrid& grid, QObject* parent)
    : QObject(parent), day_(day), grid_(grid) {
    day_.setObserver(this);
    connect(&grid, &StringGrid::cellTextChanged, this,
            [this](int col, int row, const QString&, const QString& after) {
                gridTextChanged(col, row, after);
            });
    connect(&grid, &StringGrid::userChangeStarted, this, [this](StringGrid::UserChange change) {
        userChange_ =
            change == StringGrid::UserChange::Typing ? ChangeKind::Typing : ChangeKind::Paste;
    });
    // Outside a user's change, a changed text counts as a rewrite.
    connect(&grid, &StringGrid::userChangeEnded, this,
            [this] { userChange_ = ChangeKind::Rewrite; });
}

DocumentGrid::~DocumentGrid() { day_.setObserver(nullptr); }

QPoint DocumentGrid::GridCell(CellId cell) { return {cell.hour, SeriesOf(cell.series).gridRow}; }

// Relies on the series taking consecutive grid rows in the order of SeriesId.
CellId DocumentGrid::DayCell(int col, int row) {
    return {col, static_cast<SeriesId>(row - kDaySeries.front().gridRow)};
}

void DocumentGrid::show(CellId cell) {
    const QPoint at = GridCell(cell);
    // Puts the former value back on every way out, so an exception cannot leave the user's edits
    // ignored.
    const QScopedValueRollback showing(showing_, true);
    grid_.setCellString(at.x(), at.y(), QString::fromStdString(day_.text(cell)));
}

// The grid already shows a typed or pasted text that came from it.
void DocumentGrid::textChanged(CellId cell) {
    const QPoint at = GridCell(cell);
    if (grid_.cellString(at.x(), at.y()).toStdString() != day_.text(cell)) show(cell);
}

// A write of the program's, even of the text the cell holds, is what an open editor goes back to.
void DocumentGrid::textWritten(CellId cell) { show(cell); }

void DocumentGrid::setGridColour(TColor colour) { grid_.setGridColour(colour); }

void DocumentGrid::gridTextChanged(int col, int row, const QString& after) {
    // Heading cells have no place in the day: column 0 would become hour 0.
    if (showing_ || col < StringGrid::kFixedCols || row < StringGrid::kFixedRows) return;
    day_.change(userChange_, {{DayCell(col, row), after.toStdString()}});
}
