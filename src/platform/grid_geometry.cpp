/*
 * Turns cell indices into viewport pixels and back, with one code path for both axes, by adding up
 * cell sizes, each with a pixel of grid line. setCellCounts and setView supply the state;
 * firstShown brings the stored scroll value into range and cellStart places cells by it. indexAt
 * searches the cells shownCells lists, and cellRect and cellAt join the two axes.
 */
#include "platform/grid_geometry.h"

#include <algorithm>

GridGeometry::GridGeometry(int fixedCols, int fixedRows)
    : fixedCols_(fixedCols), fixedRows_(fixedRows) {}

void GridGeometry::setCellCounts(int cols, int rows) {
    // Columns cut off lose their widths and come back at the default one. The count must not be
    // negative: the cast would make it huge.
    colWidths_.resize(static_cast<std::size_t>(cols), kDefaultColWidth);
    colCount_ = cols;
    rowCount_ = rows;
}

int GridGeometry::colWidth(int col) const {
    if (col < 0 || col >= colCount_) return 0;
    return colWidths_[static_cast<std::size_t>(col)];
}

void GridGeometry::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(width, 0);
}

void GridGeometry::setRowHeight(int height) { rowHeight_ = std::max(height, 0); }

void GridGeometry::setView(const QSize& viewport, int firstCol, int firstRow) {
    viewport_ = viewport;
    firstCol_ = firstCol;
    firstRow_ = firstRow;
}

int GridGeometry::firstShown(Axis axis) const {
    const int value = axis == Axis::Columns ? firstCol_ : firstRow_;
    // Clamped here and not in setView, so a scroll value kept from a larger grid still gives a
    // cell. The axis needs a cell past the fixed ones, as std::clamp takes no upper bound below
    // the lower.
    return std::clamp(value, fixedCount(axis), cellCount(axis) - 1);
}

int GridGeometry::cellSize(Axis axis, int index) const {
    return axis == Axis::Columns ? colWidth(index) : rowHeight_;
}

int GridGeometry::fixedExtent(Axis axis) const { return extentOf(axis, 0, fixedCount(axis) - 1); }

// Pixels taken by cells first..last with their grid lines.
int GridGeometry::extentOf(Axis axis, int first, int last) const {
    int extent = 0;
    // An empty run (last below first) gives 0, which cellStart relies on for index 0.
    for (int i = first; i <= last; ++i) extent += lineExtent(axis, i);
    return extent;
}

int GridGeometry::viewportExtent(Axis axis) const {
    return axis == Axis::Columns ? viewport_.width() : viewport_.height();
}

int GridGeometry::contentExtent(Axis axis) const {
    return extentOf(axis, 0, cellCount(axis) - 1) - 1;
}

int GridGeometry::cellStart(Axis axis, int index) const {
    if (index < 0 || index >= cellCount(axis)) return -1;
    const int first = firstShown(axis);
    if (index >= fixedCount(axis) && index < first) return -1;
    // With one fixed column, widths of 64 and column 3 shown first, column 4 starts at 65 + 65 =
    // 130.
    const int start = index < fixedCount(axis)
                          ? extentOf(axis, 0, index - 1)
                          : fixedExtent(axis) + extentOf(axis, first, index - 1);
    return start < viewportExtent(axis) ? start : -1;
}

int GridGeometry::indexAt(Axis axis, int pos) const {
    if (pos < 0 || pos >= viewportExtent(axis)) return -1;
    for (int index : shownCells(axis)) {
        const int start = cellStart(axis, index);
        if (pos >= start && pos < start + lineExtent(axis, index)) return index;
    }
    return -1;
}

std::vector<int> GridGeometry::shownCells(Axis axis) const {
    std::vector<int> shown;
    for (int i = 0; i < fixedCount(axis); ++i) shown.push_back(i);
    int start = fixedExtent(axis);
    const int available = viewportExtent(axis);
    for (int i = firstShown(axis); i < cellCount(axis) && start < available; ++i) {
        shown.push_back(i);
        start += lineExtent(axis, i);
    }
    return shown;
}

int GridGeometry::shownEnd(Axis axis, const std::vector<int>& shown) const {
    return cellStart(axis, shown.back()) + lineExtent(axis, shown.back());
}

int GridGeometry::firstShowing(Axis axis, int last, int available) const {
    int first = last;
    int extent = fixedExtent(axis) + lineExtent(axis, last);
    // The + 1 lets the last grid line fall outside. With 65 pixels a cell, one fixed cell and 194
    // available, last = 5 starts from 130, takes cell 4 for 195 and stops before 260, giving 4.
    while (first > fixedCount(axis) && extent + lineExtent(axis, first - 1) <= available + 1) {
        --first;
        extent += lineExtent(axis, first);
    }
    return first;
}

int GridGeometry::fullyShownCount(Axis axis) const {
    int count = 0;
    int end = fixedExtent(axis);
    for (int i = firstShown(axis); i < cellCount(axis); ++i) {
        end += lineExtent(axis, i);
        // The same spare pixel: 194 pixels hold the fixed 65 and two scrolled cells of 65.
        if (end > viewportExtent(axis) + 1) break;
        ++count;
    }
    return std::max(count, 1);
}

// Today's scroll value when the cell is in view already; else the cell becomes the first or the
// last one shown.
int GridGeometry::revealing(Axis axis, int index) const {
    const int value = axis == Axis::Columns ? firstCol_ : firstRow_;
    if (index < value) return index;
    // A scroll value already past the least one that fits the cell stays.
    return std::max(value, firstShowing(axis, index, viewportExtent(axis)));
}

QRect GridGeometry::cellRect(int col, int row) const {
    const int x = cellStart(Axis::Columns, col);
    const int y = cellStart(Axis::Rows, row);
    if (x < 0 || y < 0) return {};
    return {x, y, colWidth(col), rowHeight_};
}

QPoint GridGeometry::cellAt(const QPoint& pos) const {
    const int col = indexAt(Axis::Columns, pos.x());
    const int row = indexAt(Axis::Rows, pos.y());
    if (col < 0 || row < 0) return {-1, -1};
    return {col, row};
}
