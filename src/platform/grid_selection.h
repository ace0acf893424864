// The grid's current cell and selected range, without any widget: the current cell is always a
// data cell; the range is the rectangle it spans with the other corner, or every data cell after
// Select All until the next move. It also knows which cell a moving key leads to.
#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>
#include <optional>

class GridSelection {
public:
    // The first `fixedCols` columns and `fixedRows` rows are headings, never selected.
    GridSelection(int fixedCols, int fixedRows);

    // A new grid size: the current cell is kept inside it, the range collapses to it.
    void setCellCounts(int cols, int rows);

    bool isDataCell(const QPoint& cell) const;
    // The data cell nearest to `cell`.
    QPoint clamped(const QPoint& cell) const;

    QPoint current() const { return current_; }
    QPoint corner() const { return corner_; }
    bool allSelected() const { return allSelected_; }
    // The selected range in cell coordinates (x = column, y = row), current cell included.
    QRect range() const;

    // Moves the current cell to the data cell nearest to `target`; with extend the corner stays,
    // else the range collapses. Ends Select All. Returns whether the current cell changed.
    bool moveTo(const QPoint& target, bool extend);
    // Moves the range's other corner (a drag, a paste); ends Select All.
    void setCorner(const QPoint& corner);
    void selectAll() { allSelected_ = true; }

    // The cell a moving key (arrows, Home, End, Page Up, Page Down, alone or with Ctrl or Shift)
    // leads to from the current cell, not yet clamped; nothing for any other key. A page is
    // `pageRows` rows.
    std::optional<QPoint> keyTarget(Qt::Key key, Qt::KeyboardModifiers modifiers,
                                    int pageRows) const;

private:
    int fixedCols_;
    int fixedRows_;
    int colCount_;
    int rowCount_;
    QPoint current_;
    // The range is the rectangle spanned by the current cell and this corner: Shift+keys move the
    // current cell and keep the corner, dragging moves the corner.
    QPoint corner_;
    bool allSelected_ = false;
};
