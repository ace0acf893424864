// A small editable grid of text cells: fixed heading row and label column, a current cell with
// an optional rectangular range, one in-place line editor, and a click event raised only by the
// user's presses, moving keys and wheel notches on data cells. Copy, Paste and Select All work
// on ranges of data cells as spreadsheets exchange them. Every change of a cell's text, typed,
// pasted or written by the program, goes through one place and is signalled once.
#pragma once

#include <QAbstractScrollArea>
#include <QKeyCombination>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUndoStack>
#include <vector>

#include "core/seams.h"
#include "platform/cell_editor.h"
#include "platform/fitted_text.h"
#include "platform/grid_geometry.h"
#include "platform/grid_selection.h"

class QHelpEvent;
class QMenu;

class StringGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kFixedCols = 1;
    static constexpr int kFixedRows = 1;
    static constexpr int kDefaultColWidth = GridGeometry::kDefaultColWidth;
    static constexpr int kDefaultRowHeight = GridGeometry::kDefaultRowHeight;

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // The colour of the data cells and the empty area, a colour value as system_colours.h
    // describes it.
    TColor gridColour() const { return colour_; }
    void setGridColour(TColor colour);

    // Size. Shrinking drops the texts of the removed cells.
    int colCount() const { return geometry_.colCount(); }
    int rowCount() const { return geometry_.rowCount(); }
    void setColCount(int count);
    void setRowCount(int count);

    int colWidth(int col) const { return geometry_.colWidth(col); }
    void setColWidth(int col, int width);
    int rowHeight() const { return geometry_.rowHeight(); }
    void setRowHeight(int height);
    // The grid's size, frame included, that shows every cell without scroll bars.
    QSize sizeShowingAllCells() const;

    // Texts; a cell never written, or outside the grid, reads as "". A write to the cell under
    // the open editor shows in the editor and becomes the text Escape goes back to.
    QString cellString(int col, int row) const;
    void setCellString(int col, int row, const QString& text);

    // The current (focused) cell, always a data cell; (1, 1) at start.
    int col() const { return selection_.current().x(); }
    int row() const { return selection_.current().y(); }
    // Moves the current cell and collapses the range to it; raises no click event.
    void setCurrentCell(int col, int row);
    // Makes the range's top left cell the current cell and selects the range; raises no click
    // event.
    void selectRange(const QRect& range);
    // The selected range in cell coordinates (x = column, y = row), current cell included.
    QRect selection() const { return selection_.range(); }

    bool editorOpen() const { return editor_->isOpen(); }
    CellEditor* editor() const { return editor_; }

    // The history that Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z and the cell menu's Undo and Redo
    // work on while no editor is open; without one the grid offers no undo.
    void setUndoStack(QUndoStack* stack) { undoStack_ = stack; }

    // What a user's change of the texts is: typing in the editor, or a paste of a range.
    enum class UserChange { Typing, Paste };

    // Geometry in viewport coordinates; an empty rectangle for a cell scrolled out of view.
    QRect cellRect(int col, int row) const { return view().cellRect(col, row); }
    // The cell under a viewport point, or (-1, -1) outside every cell.
    QPoint cellAt(const QPoint& pos) const { return view().cellAt(pos); }

signals:
    // The grid's click event (see the event rules in string_grid.cpp).
    void clicked();
    // A cell's text changed, by typing, pasting or the program's write; once per cell whose text
    // differs, after the cell holds `after`.
    void cellTextChanged(int col, int row, const QString& before, const QString& after);
    // A user's change starts: the editor opens, or a paste begins. The texts it changes are
    // signalled by cellTextChanged until userChangeEnded (the editor closes, the paste is done).
    void userChangeStarted(StringGrid::UserChange change);
    void userChangeEnded();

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
    using Axis = GridGeometry::Axis;

    QPoint current() const { return selection_.current(); }
    bool isDataCell(const QPoint& cell) const { return selection_.isDataCell(cell); }
    std::size_t cellIndex(int col, int row) const {
        return static_cast<std::size_t>(row * colCount() + col);
    }
    void resizeCells(int cols, int rows);
    // The one place a cell's text changes.
    void writeCell(int col, int row, const QString& text);

    // The geometry with the viewport's size and the scroll bars' values as they are now.
    const GridGeometry& view() const;
    void updateScrollBars();
    void scrollToCurrent();
    void layoutChanged();

    // Painting (string_grid_painting.cpp)
    void paintCell(QPainter& painter, int col, int row, const QRect& rect) const;
    FittedText& fittedText(int col, int row) const;
    void showTextTip(const QHelpEvent* event) const;
    // Both take the columns and rows shown, as shownCells gives them.
    void paintEmptyArea(QPainter& painter, const std::vector<int>& cols,
                        const std::vector<int>& rows) const;
    void paintGridLines(QPainter& painter, const std::vector<int>& cols,
                        const std::vector<int>& rows) const;
    bool showsFocus() const;
    void paintEditorFrame(QPainter& painter) const;
    void applyEditorColours();

    // Moving the current cell. Returns whether it changed.
    bool moveCurrent(QPoint target, bool extend);
    bool moveByKey(QKeyCombination key);
    void moveByWheel(int rows);
    void handleWheel(QWheelEvent* event);

    // Editing
    void openEditor(CellEditor::Caret caret);
    void closeEditor();
    void commitEditor(QKeyCombination key);
    void cancelEditor();
    void placeEditor();
    static bool opensEditorWithKey(const QKeyEvent* event);

    // Ranges and the clipboard, while no editor is open (string_grid_ranges.cpp)
    bool handleRangeKey(const QKeyEvent* event);
    bool handleHistoryKey(const QKeyEvent* event);
    void copyRange() const;
    void pasteAtCurrent();
    void selectAllCells();
    void showCellMenu(const QPoint& globalPos);
    void addHistoryItems(QMenu* menu, bool enabled);

    // Accessibility notifications
    void notifyCurrentCell();
    void notifyCellText(int col, int row);

    mutable GridGeometry geometry_{kFixedCols, kFixedRows};
    GridSelection selection_{kFixedCols, kFixedRows};
    std::vector<QString> cells_;
    // Each cell's text laid out for painting, kept beside cells_.
    mutable std::vector<FittedText> fittedTexts_;
    TColor colour_;
    bool dragging_ = false;
    int wheelRemainder_ = 0;
    CellEditor* editor_ = nullptr;
    QPointer<QUndoStack> undoStack_;
};
