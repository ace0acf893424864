// Where the grid's cells are, without any widget: column widths, one row height, the fixed
// heading row and label column that never scroll, and the view (the viewport's size and the first
// scrolled cell shown on each axis). Columns and rows scroll by whole cells, so a scroll value is
// the index of the first scrollable cell shown after the fixed ones. Each cell is followed by a
// one-pixel grid line. Coordinates are viewport pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class GridGeometry {
public:
    enum class Axis { Columns, Rows };

    static constexpr int kDefaultColWidth = 64;
    static constexpr int kDefaultRowHeight = 24;

    GridGeometry(int fixedCols, int fixedRows);

    // New cell counts; columns kept keep their widths, new ones get the default width.
    void setCellCounts(int cols, int rows);
    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }

    // 0 for a column outside the grid; a negative width is taken as 0.
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);

    // The viewport's size and the scroll values as the scroll bars hold them; a value out of
    // the scrollable cells is taken as the nearest one.
    void setView(const QSize& viewport, int firstCol, int firstRow);
    int firstShown(Axis axis) const;

    // A cell's rectangle; empty for a cell scrolled out of view or outside the grid.
    QRect cellRect(int col, int row) const;
    // The cell under a point (its area with its right and lower grid line), or (-1, -1).
    QPoint cellAt(const QPoint& pos) const;

    // The fixed cells, then the scrolled ones that start inside the viewport.
    std::vector<int> shownCells(Axis axis) const;
    // Start of a cell in viewport pixels, or -1 when it is scrolled out of view.
    int cellStart(Axis axis, int index) const;
    // Where the grid line after the last of the shown cells ends.
    int shownEnd(Axis axis, const std::vector<int>& shown) const;

    // Pixels all cells take with their grid lines, less the last line.
    int contentExtent(Axis axis) const;
    // The smallest first scrolled cell with which cell `last` still fits in `available` pixels.
    int firstShowing(Axis axis, int last, int available) const;
    // Scrolled cells shown in full from the first shown, at least one.
    int fullyShownCount(Axis axis) const;
    // The scroll value that brings cell `index` into view with as little scrolling as possible.
    int revealing(Axis axis, int index) const;

private:
    int cellCount(Axis axis) const { return axis == Axis::Columns ? colCount_ : rowCount_; }
    int fixedCount(Axis axis) const { return axis == Axis::Columns ? fixedCols_ : fixedRows_; }
    int cellSize(Axis axis, int index) const;
    int lineExtent(Axis axis, int index) const { return cellSize(axis, index) + 1; }
    int fixedExtent(Axis axis) const;
    int extentOf(Axis axis, int first, int last) const;
    int viewportExtent(Axis axis) const;
    int indexAt(Axis axis, int pos) const;

    int fixedCols_;
    int fixedRows_;
    int colCount_ = 0;
    int rowCount_ = 0;
    std::vector<int> colWidths_;
    int rowHeight_ = kDefaultRowHeight;
    QSize viewport_;
    int firstCol_ = 0;
    int firstRow_ = 0;
};
