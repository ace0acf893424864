// The counts grid: a table view of a GridModel whose data cells are the model's, with the model's
// header data as a fixed heading row and label column that stay in view, one cell editor, and a
// click event raised only by the user's presses, moving keys and wheel notches on data cells.
// Copy, Paste and Select All work on ranges of data cells as spreadsheets exchange them.
//
// QTableView decides by itself when the selection moves (on release), what the wheel does (it
// scrolls), when an editor opens and closes and what Tab does; the grid's own rules for the mouse,
// the keys and the wheel are GridInput's (grid_input.h), its current cell and range
// GridSelection's. The rest is Qt's: the layout of the cells and headers, scrolling by whole
// cells, the editor's place over its cell, the selection model and the table's accessibility for
// screen readers. The grid draws its own grid lines, which Qt would draw the same but slower.
//
// Cells are addressed in grid coordinates (column, row): column 0 the labels, row 0 the headings,
// the data cells from (1, 1). Rectangles and points are in the viewport's coordinates, the
// heading row and the label column lying just above and left of it.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTableView>
#include <QUndoStack>
#include <memory>

#include "core/colour_slots.h"
#include "platform/cell_editor.h"
#include "platform/grid_input.h"
#include "platform/grid_model.h"
#include "platform/grid_selection.h"

class CellDelegate;
class EditorFrame;
class GridCorner;
class GridHeader;
class QMenu;

class StringGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int kFixedCols = 1;
    static constexpr int kFixedRows = 1;
    static constexpr int kDefaultColWidth = 64;
    static constexpr int kDefaultRowHeight = 24;

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // The model must be a GridModel: its rows and columns are the data cells.
    void setModel(QAbstractItemModel* model) override;
    GridModel* gridModel() const;

    // The colour of the data cells and the empty area, a colour value as system_colours.h
    // describes it.
    ColourCode gridColour() const;
    void setGridColour(ColourCode colour);

    // The text of the corner cell (0, 0), above the labels; screen readers read it as the
    // table's caption.
    void setCornerText(const QString& text);
    // The widget the corner cell is painted on.
    QWidget* cornerCell() const;

    // Size in grid cells, the heading row and label column included.
    int colCount() const;
    int rowCount() const;

    // Widths and the row height of the cells, without their one-pixel grid line.
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    // (Hides QTableView's rowHeight(int): every row of the grid is as high as the others.)
    int rowHeight() const;
    void setRowHeight(int height);
    // The grid's size, frame included, that shows every cell without scroll bars.
    QSize sizeShowingAllCells() const;

    // A cell's text as the grid shows it: the open editor's for its cell, the model's whole text
    // for any other data cell, its header data for a heading or label; "" outside the grid.
    QString cellString(int col, int row) const;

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

    bool editorOpen() const { return editor_ != nullptr; }
    // The open cell editor, or null.
    CellEditor* editor() const { return editor_; }

    // The history that Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z and the cell menu's Undo and Redo
    // work on while no editor is open; without one the grid offers no undo.
    void setUndoStack(QUndoStack* stack) { undoStack_ = stack; }

    // A cell's rectangle, its grid lines excluded; empty for a cell scrolled out of view.
    QRect cellRect(int col, int row) const;
    // The cell under a point (its area with its right and lower grid line), or (-1, -1).
    QPoint cellAt(const QPoint& pos) const;
    // The model's index of a data cell.
    QModelIndex modelIndex(int col, int row) const;

    // A data cell without its grid line: where its editor and its tooltip stand, and what screen
    // readers take for the cell. (Painting is handed the cell's whole section, line included.)
    QRect visualRect(const QModelIndex& index) const override;

public slots:
    // The program wrote the cells: an editor open on one of them shows its text from now on.
    void noteCellsWritten(const QModelIndexList& indexes);

signals:
    // The grid's click event (see the event rules in grid_input.h).
    void cellClicked();
    // The cell editor has closed, its edit (if any) gone into the cell.
    void editingFinished();
    // A paste has been made, and this many cells of its text fell outside the grid.
    void cellsNotPasted(qsizetype count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void updateEditorGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // What the input rules ask of the grid, carried out on it.
    class InputView;

    QPoint current() const { return selection_.current(); }
    bool isDataCell(const QPoint& cell) const { return selection_.isDataCell(cell); }
    GridHeader* header(Qt::Orientation orientation) const;
    // Where the viewport's origin lies from the header's.
    QPoint headerOffset(Qt::Orientation orientation) const;
    void showSelection();
    void showWholeCells();
    int fullyShownRows() const;
    void handleWheel(QWheelEvent* event);

    // Editing
    void openEditor(CellEditor::Caret caret);
    void closeOpenEditor();
    void cancelEditor();
    void applyEditorColours();
    void placeEditorFrame();

    // Ranges and the clipboard, while no editor is open (string_grid_ranges.cpp)
    bool handleRangeKey(const QKeyEvent* event);
    bool handleHistoryKey(const QKeyEvent* event);
    void copyRange() const;
    void pasteAtCurrent();
    void cutRange();
    void deleteRange();
    void clearRange(GridModel::Clearing why);
    void selectAllCells();
    void showCellMenu(const QPoint& globalPos);
    void addHistoryItems(QMenu* menu, bool enabled);

    CellDelegate* delegate_ = nullptr;
    GridSelection selection_{kFixedCols, kFixedRows};
    std::unique_ptr<InputView> inputView_;
    GridInput input_;
    GridCorner* corner_ = nullptr;
    EditorFrame* editorFrame_ = nullptr;
    QPointer<CellEditor> editor_;
    QPointer<QUndoStack> undoStack_;
};
