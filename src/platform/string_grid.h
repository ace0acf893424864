// A small editable grid of text cells: fixed heading row and label column, a current cell with
// an optional rectangular range, one in-place line editor, and a click event raised only by the
// user's presses, moving keys and wheel notches on data cells. Copy, Paste and Select All work
// on ranges of data cells as spreadsheets exchange them. Cell texts are 8-bit (Latin-1) strings
// at the CellGrid seam.
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "fitted_text.h"
#include "seams.h"

class QHelpEvent;
class QLineEdit;

class StringGrid : public QAbstractScrollArea, public CellGrid {
    Q_OBJECT

public:
    static constexpr int kFixedCols = 1;
    static constexpr int kFixedRows = 1;
    static constexpr int kDefaultColWidth = 64;
    static constexpr int kDefaultRowHeight = 24;

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // CellGrid
    std::string CellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    void SetGridColour(TColor colour) override;

    TColor gridColour() const { return colour_; }

    // Size. Shrinking drops the texts of the removed cells.
    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    void setColCount(int count);
    void setRowCount(int count);

    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight() const { return rowHeight_; }
    // Every row is as high as the others.
    void setRowHeight(int height);
    // The grid's size, frame included, that shows every cell without scroll bars.
    QSize sizeShowingAllCells() const;

    // Texts as Qt strings; a cell never written, or outside the grid, reads as "".
    QString cellString(int col, int row) const;
    void setCellString(int col, int row, const QString& text);

    // The current (focused) cell, always a data cell; (1, 1) at start.
    int col() const { return current_.x(); }
    int row() const { return current_.y(); }
    // Moves the current cell and collapses the range to it; raises no click event.
    void setCurrentCell(int col, int row);
    // The selected range in cell coordinates (x = column, y = row), current cell included.
    QRect selection() const;

    bool editorOpen() const;
    QLineEdit* editor() const { return editor_; }

    // Geometry in viewport coordinates; an empty rectangle for a cell scrolled out of view.
    QRect cellRect(int col, int row) const;
    // The cell under a viewport point, or (-1, -1) outside every cell.
    QPoint cellAt(const QPoint& pos) const;

signals:
    // The grid's click event (see the event rules in the .cpp file).
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    enum class Caret { SelectAll, AtEnd };

    bool isDataCell(int col, int row) const;
    bool isDataCell(const QPoint& cell) const { return isDataCell(cell.x(), cell.y()); }
    int cellIndex(int col, int row) const { return row * colCount_ + col; }
    void resizeCells(int cols, int rows);

    // Painting
    void paintCell(QPainter& painter, int col, int row, const QRect& rect) const;
    FittedText& fittedText(int col, int row) const;
    void showTextTip(const QHelpEvent* event) const;
    // Both take the columns and rows shown, as shownCells gives them.
    void paintEmptyArea(QPainter& painter, const std::vector<int>& cols,
                        const std::vector<int>& rows) const;
    void paintGridLines(QPainter& painter, const std::vector<int>& cols,
                        const std::vector<int>& rows) const;
    bool showsFocus() const;

    // Geometry and scrolling along one axis. Columns and rows scroll by whole cells: the
    // scroll bar's value is the first scrollable cell shown after the fixed ones.
    enum class Axis { Columns, Rows };
    int cellCount(Axis axis) const { return axis == Axis::Columns ? colCount_ : rowCount_; }
    int fixedCount(Axis axis) const { return axis == Axis::Columns ? kFixedCols : kFixedRows; }
    int cellSize(Axis axis, int index) const;
    int lineExtent(Axis axis, int index) const { return cellSize(axis, index) + 1; }
    int fixedExtent(Axis axis) const;
    int extentOf(Axis axis, int first, int last) const;
    int viewportExtent(Axis axis) const;
    int firstShown(Axis axis) const;
    int cellStart(Axis axis, int index) const;
    int indexAt(Axis axis, int pos) const;
    std::vector<int> shownCells(Axis axis) const;
    int shownEnd(Axis axis, const std::vector<int>& shown) const;
    int firstShowing(Axis axis, int last, int available) const;
    int fullyShownCount(Axis axis) const;
    void updateScrollBars();
    void scrollToCurrent();

    // Selection
    // Moves the current cell; with extend the anchor stays, else the range collapses. Returns
    // whether the current cell changed.
    bool moveCurrent(QPoint target, bool extend);
    std::optional<QPoint> keyTarget(const QKeyEvent* event) const;
    bool handleMoveKey(const QKeyEvent* event);
    void moveByWheel(int rows);

    // Editing
    void openEditor(Caret caret);
    void closeEditor();
    void cancelEditor();
    void placeEditor();
    void applyEditorColours();
    void storeEditorText(const QString& text);
    bool handleEditorKey(QKeyEvent* event);
    static bool opensEditorWithKey(const QKeyEvent* event);

    void handleWheel(QWheelEvent* event);

    // Ranges and the clipboard, while no editor is open (string_grid_ranges.cpp)
    bool handleRangeKey(const QKeyEvent* event);
    void copyRange() const;
    void pasteAtCurrent();
    void selectAllCells();
    void showCellMenu(const QPoint& globalPos);

    // Accessibility notifications
    void notifyCurrentCell();
    void notifyCellText(int col, int row);

    int colCount_ = 0;
    int rowCount_ = 0;
    int rowHeight_ = kDefaultRowHeight;
    std::vector<int> colWidths_;
    std::vector<QString> cells_;
    // Each cell's text laid out for painting, kept beside cells_.
    mutable std::vector<FittedText> fittedTexts_;
    TColor colour_;

    // The range is the rectangle spanned by the current cell and the other corner: Shift+keys
    // move the current cell and keep the corner, dragging moves the corner.
    QPoint current_{kFixedCols, kFixedRows};
    QPoint corner_{kFixedCols, kFixedRows};
    // Select All spans every data cell whatever the current cell; the next move ends it.
    bool allSelected_ = false;
    bool dragging_ = false;
    int wheelRemainder_ = 0;

    QLineEdit* editor_ = nullptr;
    QString textBeforeEdit_;
};
