/*
 * Keeps a current cell and an opposite corner, from which range() works out the selected
 * rectangle, unless the Select All flag overrides both. Keys take two steps: keyTarget proposes a
 * cell, which may lie outside the grid, and moveTo clamps it and moves there.
 */
#include "platform/grid_selection.h"

#include <algorithm>

// The counts start one past the fixed cells, so there is a data cell to be current from the start.
// corner_ copies current_, which must stay declared before it.
GridSelection::GridSelection(int fixedCols, int fixedRows)
    : fixedCols_(fixedCols),
      fixedRows_(fixedRows),
      colCount_(fixedCols + 1),
      rowCount_(fixedRows + 1),
      current_(fixedCols, fixedRows),
      corner_(current_) {}

void GridSelection::setCellCounts(int cols, int rows) {
    colCount_ = std::max(cols, fixedCols_ + 1);
    rowCount_ = std::max(rows, fixedRows_ + 1);
    current_ = {std::min(current_.x(), colCount_ - 1), std::min(current_.y(), rowCount_ - 1)};
    corner_ = current_;
    allSelected_ = false;
}

bool GridSelection::isDataCell(const QPoint& cell) const {
    return cell.x() >= fixedCols_ && cell.x() < colCount_ && cell.y() >= fixedRows_ &&
           cell.y() < rowCount_;
}

QPoint GridSelection::clamped(const QPoint& cell) const {
    return {std::clamp(cell.x(), fixedCols_, colCount_ - 1),
            std::clamp(cell.y(), fixedRows_, rowCount_ - 1)};
}

QRect GridSelection::range() const {
    if (allSelected_) {
        return QRect(QPoint(fixedCols_, fixedRows_), QPoint(colCount_ - 1, rowCount_ - 1));
    }
    // Either cell may lie on any side of the other: current (5, 2) and corner (3, 4) give columns
    // 3 to 5 and rows 2 to 4, both ends included.
    return QRect(QPoint(std::min(current_.x(), corner_.x()), std::min(current_.y(), corner_.y())),
                 QPoint(std::max(current_.x(), corner_.x()), std::max(current_.y(), corner_.y())));
}

bool GridSelection::moveTo(const QPoint& target, bool extend) {
    const QPoint cell = clamped(target);
    const bool moved = cell != current_;
    allSelected_ = false;
    current_ = cell;
    if (!extend) corner_ = cell;
    // False does not mean an unchanged range: it may have collapsed, or Select All ended, with the
    // current cell in place.
    return moved;
}

void GridSelection::setCorner(const QPoint& corner) {
    // Stored as given, so pass a data cell; clamped() gives one.
    corner_ = corner;
    allSelected_ = false;
}

std::optional<QPoint> GridSelection::keyTarget(Qt::Key key, Qt::KeyboardModifiers modifiers,
                                               int pageRows) const {
    // Keys on the numeric pad carry this modifier and should move like the others. Shift passes
    // the test but does not alter the target; extending is moveTo's part.
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) return std::nullopt;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int lastCol = colCount_ - 1;
    const int lastRow = rowCount_ - 1;
    const int c = current_.x();
    const int r = current_.y();
    switch (key) {
        case Qt::Key_Up:
            return QPoint(c, r - 1);
        case Qt::Key_Down:
            return QPoint(c, r + 1);
        case Qt::Key_Left:
            return QPoint(c - 1, r);
        case Qt::Key_Right:
            return QPoint(c + 1, r);
        case Qt::Key_Home:
            return ctrl ? QPoint(fixedCols_, fixedRows_) : QPoint(fixedCols_, r);
        case Qt::Key_End:
            return ctrl ? QPoint(lastCol, lastRow) : QPoint(lastCol, r);
        case Qt::Key_PageUp:
            return QPoint(c, r - pageRows);
        case Qt::Key_PageDown:
            return QPoint(c, r + pageRows);
        default:
            return std::nullopt;
    }
}
