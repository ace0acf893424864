// The click event is raised exactly by:
//  1. a left press on a data cell outside the open editor, at the press: the editor is closed,
//     the grid takes the focus, then the editor opens on the pressed cell when it already was the
//     current cell, or the pressed cell becomes the current cell;
//  2. a key (arrows, Home, End, Page Up, Page Down, alone or with Ctrl or Shift) that moves the
//     current cell to another cell, after the move;
//  3. a wheel notch that moves the current cell one row, while the grid or its editor has focus.
// Nothing else raises it: not other presses or buttons, releases, double-clicks, drags, typing,
// nor the program's own writes and moves.
#include "platform/string_grid.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "platform/string_grid_accessible.h"
#include "platform/system_colours.h"

namespace {

constexpr int kWheelNotch = 120;
constexpr int kInitialCols = 5;
constexpr int kInitialRows = 5;

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent), colour_(clWindow) {
    // Before the editor is made: its first accessibility event makes its interface, which must
    // be the grid's own one for it.
    InstallStringGridAccessibility();
    editor_ = new CellEditor(viewport());
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);

    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this,
            [this](const QString& text) { writeCell(col(), row(), text); });
    connect(editor_, &CellEditor::committed, this, &StringGrid::commitEditor);
    connect(editor_, &CellEditor::cancelled, this, &StringGrid::cancelEditor);
    // A range pasted into the open editor goes into the cells from the current cell, as without
    // the editor; the editor's text is in its cell already.
    connect(editor_, &CellEditor::rangePasted, this, [this] {
        closeEditor();
        pasteAtCurrent();
    });

    resizeCells(kInitialCols, kInitialRows);
}

StringGrid::~StringGrid() = default;

// ---- Cells -----------------------------------------------------------------------------------

void StringGrid::resizeCells(int cols, int rows) {
    cols = std::max(cols, kFixedCols + 1);
    rows = std::max(rows, kFixedRows + 1);
    std::vector<QString> cells(static_cast<std::size_t>(cols * rows));
    for (int r = 0; r < std::min(rows, rowCount()); ++r) {
        for (int c = 0; c < std::min(cols, colCount()); ++c) {
            cells[static_cast<std::size_t>(r * cols + c)] = std::move(cells_[cellIndex(c, r)]);
        }
    }
    cells_ = std::move(cells);
    fittedTexts_.assign(cells_.size(), FittedText());
    geometry_.setCellCounts(cols, rows);
    closeEditor();
    selection_.setCellCounts(cols, rows);
    updateScrollBars();
    viewport()->update();
}

void StringGrid::setColCount(int count) { resizeCells(count, rowCount()); }

void StringGrid::setRowCount(int count) { resizeCells(colCount(), count); }

void StringGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount()) return;
    geometry_.setColWidth(col, width);
    layoutChanged();
}

void StringGrid::setRowHeight(int height) {
    geometry_.setRowHeight(height);
    layoutChanged();
}

// The cells with their grid lines, the last ones included, inside the frame.
QSize StringGrid::sizeShowingAllCells() const {
    using Axis = GridGeometry::Axis;
    const int frame = 2 * frameWidth();
    return QSize(geometry_.contentExtent(Axis::Columns) + 1 + frame,
                 geometry_.contentExtent(Axis::Rows) + 1 + frame);
}

QString StringGrid::cellString(int col, int row) const {
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount()) return {};
    return cells_[cellIndex(col, row)];
}

// The program's write. A write of the text the cell already holds changes nothing (the grid
// check writes back all 48 cells), but under the open editor it still becomes the text Escape
// goes back to: the user's edit it replaced is gone.
void StringGrid::setCellString(int col, int row, const QString& text) {
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount()) return;
    if (editorOpen() && QPoint(col, row) == current()) editor_->setRestoreText(text);
    writeCell(col, row, text);
}

// Typed texts, pasted ones and the program's writes all come here: the cell, the open editor
// over it, the repaint, assistive tools and the change signal are kept in step in one place.
void StringGrid::writeCell(int col, int row, const QString& text) {
    QString& cell = cells_[cellIndex(col, row)];
    if (cell == text) return;
    const QString before = std::exchange(cell, text);
    if (editorOpen() && QPoint(col, row) == current() && editor_->cellText() != text) {
        editor_->showCellText(text);
    }
    viewport()->update(cellRect(col, row));
    notifyCellText(col, row);
    emit cellTextChanged(col, row, before, text);
}

void StringGrid::setGridColour(TColor colour) {
    if (colour == colour_) return;
    colour_ = colour;
    applyEditorColours();
    viewport()->update();
}

// ---- Geometry and scrolling --------------------------------------------------------------------

const GridGeometry& StringGrid::view() const {
    geometry_.setView(viewport()->size(), horizontalScrollBar()->value(),
                      verticalScrollBar()->value());
    return geometry_;
}

void StringGrid::layoutChanged() {
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

// Decides both scroll bars from the size the viewport has without them, so that one bar taking
// room from the other axis is accounted for before either is shown.
void StringGrid::updateScrollBars() {
    const QSize full = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int contentWidth = geometry_.contentExtent(Axis::Columns);
    const int contentHeight = geometry_.contentExtent(Axis::Rows);
    bool needH = contentWidth > full.width();
    bool needV = contentHeight > full.height();
    if (needH && !needV) needV = contentHeight > full.height() - barHeight;
    if (needV && !needH) needH = contentWidth > full.width() - barWidth;
    const int width = full.width() - (needV ? barWidth : 0);
    const int height = full.height() - (needH ? barHeight : 0);

    const int lastCol =
        needH ? geometry_.firstShowing(Axis::Columns, colCount() - 1, width) : kFixedCols;
    const int lastRow =
        needV ? geometry_.firstShowing(Axis::Rows, rowCount() - 1, height) : kFixedRows;
    horizontalScrollBar()->setRange(kFixedCols, lastCol);
    verticalScrollBar()->setRange(kFixedRows, lastRow);
    horizontalScrollBar()->setPageStep(std::max(1, view().fullyShownCount(Axis::Columns)));
    verticalScrollBar()->setPageStep(std::max(1, view().fullyShownCount(Axis::Rows)));
}

void StringGrid::scrollToCurrent() {
    horizontalScrollBar()->setValue(view().revealing(Axis::Columns, col()));
    verticalScrollBar()->setValue(view().revealing(Axis::Rows, row()));
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

// Scrolling is by whole cells and repaints everything; the pixels are never moved.
void StringGrid::scrollContentsBy(int, int) {
    placeEditor();
    viewport()->update();
}

// Hiding the window (the Colours window takes its place) closes the editor, its text being in
// the cell already, and leaves the grid as the window's focus widget: the hidden editor would
// otherwise keep that place and swallow the keys once the window is shown again.
void StringGrid::hideEvent(QHideEvent* event) {
    QAbstractScrollArea::hideEvent(event);
    if (!editorOpen()) return;
    const bool editorHadFocus = window()->focusWidget() == editor_;
    editor_->hide();
    if (editorHadFocus) setFocus(Qt::OtherFocusReason);
    viewport()->update();
    emit userChangeEnded();
}

// ---- The current cell --------------------------------------------------------------------------

void StringGrid::setCurrentCell(int col, int row) {
    if (!isDataCell({col, row})) return;
    moveCurrent({col, row}, false);
}

void StringGrid::selectRange(const QRect& range) {
    if (!isDataCell(range.topLeft()) || !isDataCell(range.bottomRight())) return;
    moveCurrent(range.topLeft(), false);
    selection_.setCorner(range.bottomRight());
    viewport()->update();
}

// A move to another cell closes the open editor first: it stands on the cell it edits.
bool StringGrid::moveCurrent(QPoint target, bool extend) {
    const bool moved = selection_.clamped(target) != current();
    if (moved) closeEditor();
    selection_.moveTo(target, extend);
    scrollToCurrent();
    viewport()->update();
    if (moved) notifyCurrentCell();
    return moved;
}

// Whether the key is a moving key; the click event follows when it moved the current cell.
bool StringGrid::moveByKey(QKeyCombination key) {
    const auto target = selection_.keyTarget(key.key(), key.keyboardModifiers(),
                                             view().fullyShownCount(Axis::Rows));
    if (!target) return false;
    if (moveCurrent(*target, key.keyboardModifiers() & Qt::ShiftModifier)) emit clicked();
    return true;
}

// ---- Mouse -------------------------------------------------------------------------------------

void StringGrid::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const QPoint cell = cellAt(event->position().toPoint());
    if (!isDataCell(cell)) return;
    closeEditor();
    setFocus(Qt::MouseFocusReason);
    if (cell == current()) {
        moveCurrent(cell, false);
        openEditor(CellEditor::Caret::SelectAll);
    } else {
        moveCurrent(cell, false);
        dragging_ = true;
    }
    emit clicked();
}

// Dragging with the left button spans the range from the pressed cell to the cell under the
// pointer; the pressed cell stays the current one.
void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint cell = cellAt(event->position().toPoint());
    if (!isDataCell(cell) || cell == selection_.corner()) return;
    selection_.setCorner(cell);
    viewport()->update();
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

// The second press of a double-click does nothing.
void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// The wheel only moves the current cell; it never scrolls the view.
void StringGrid::wheelEvent(QWheelEvent* event) { handleWheel(event); }

void StringGrid::handleWheel(QWheelEvent* event) {
    event->accept();
    if (!showsFocus()) return;
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    if ((delta > 0) != (wheelRemainder_ > 0)) wheelRemainder_ = 0;
    wheelRemainder_ += delta;
    while (wheelRemainder_ >= kWheelNotch) {
        wheelRemainder_ -= kWheelNotch;
        moveByWheel(-1);
    }
    while (wheelRemainder_ <= -kWheelNotch) {
        wheelRemainder_ += kWheelNotch;
        moveByWheel(+1);
    }
}

void StringGrid::moveByWheel(int rows) {
    const QPoint target = current() + QPoint(0, rows);
    if (!isDataCell(target)) return;
    closeEditor();
    moveCurrent(target, false);
    emit clicked();
}

// ---- Keyboard and editing ----------------------------------------------------------------------

// Keys the open editor passes on reach the grid too; they go on to the window.
void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (editorOpen()) {
        event->ignore();
        return;
    }
    if (moveByKey(event->keyCombination()) || handleRangeKey(event) || handleHistoryKey(event)) {
        event->accept();
        return;
    }
    switch (event->key()) {
        case Qt::Key_F2:
            openEditor(CellEditor::Caret::AtEnd);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openEditor(CellEditor::Caret::SelectAll);
            break;
        default:
            if (!opensEditorWithKey(event)) {
                event->ignore();
                return;
            }
            openEditor(CellEditor::Caret::SelectAll);
            QCoreApplication::sendEvent(editor_, event);
    }
    event->accept();
}

bool StringGrid::opensEditorWithKey(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace) return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.front().unicode() >= 32 && text.front().unicode() != 127;
}

// Wheel notches over the scroll bars and the editor move the current cell like those over the
// cells; the editor's focus changes repaint the focus mark.
bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        handleWheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched == editor_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        viewport()->update();
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void StringGrid::openEditor(CellEditor::Caret caret) {
    if (editorOpen()) return;
    scrollToCurrent();
    placeEditor();
    applyEditorColours();
    editor_->open(cellString(col(), row()), caret);
    viewport()->update();  // its frame
    emit userChangeStarted(UserChange::Typing);
}

// The text is in the cell already; closing only hands the focus back.
void StringGrid::closeEditor() {
    if (!editorOpen()) return;
    setFocus(Qt::OtherFocusReason);
    editor_->hide();
    viewport()->update();
    emit userChangeEnded();
}

// Return and Enter close the editor; a vertical moving key closes it and moves.
void StringGrid::commitEditor(QKeyCombination key) {
    closeEditor();
    moveByKey(key);
}

void StringGrid::cancelEditor() {
    writeCell(col(), row(), editor_->restoreText());
    closeEditor();
}

void StringGrid::placeEditor() { editor_->placeOver(cellRect(col(), row())); }

// ---- Accessibility -----------------------------------------------------------------------------

void StringGrid::notifyCurrentCell() {
    if (!QAccessible::isActive()) return;
    const int child = AccessibleCellIndex(col(), row(), colCount(), rowCount());
    QAccessibleEvent selectionEvent(this, QAccessible::Selection);
    selectionEvent.setChild(child);
    QAccessible::updateAccessibility(&selectionEvent);
    if (hasFocus()) {
        QAccessibleEvent focusEvent(this, QAccessible::Focus);
        focusEvent.setChild(child);
        QAccessible::updateAccessibility(&focusEvent);
    }
}

void StringGrid::notifyCellText(int col, int row) {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(this, cellString(col, row));
    event.setChild(AccessibleCellIndex(col, row, colCount(), rowCount()));
    QAccessible::updateAccessibility(&event);
}
