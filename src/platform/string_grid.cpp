// The grid view: it hands the user's presses, keys and wheel notches with the cells they land on
// to GridInput, whose rules (grid_input.h) say what they do and when the click event comes, and
// carries out what those ask: it shows the grid's selection through the selection model, opens
// and closes the cell editor, and raises the click event. Of QTableView's own handling it
// therefore replaces the mouse (Qt selects on release and opens editors on its own triggers), the
// keys (Qt's Home and End, Tab and typing differ), the wheel (Qt scrolls) and the editor's opening
// and closing (Qt closes it when its editor loses the focus, a modal dialog included; here it
// stays open until a move, Return or Escape). It also draws its own grid lines and keeps the first
// scrolled cell whole.
#include "platform/string_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/cell_delegate.h"
#include "platform/editor_frame.h"
#include "platform/grid_accessibility.h"
#include "platform/grid_corner.h"
#include "platform/grid_header.h"
#include "platform/grid_model.h"
#include "platform/readable_text.h"
#include "platform/system_colours.h"

namespace {

// The grid's style: the application's, except that QTableView's panel under each cell is left out,
// as the delegate paints the whole cell (a style such as Fusion works out its colours for every
// panel it draws, which made up a fifth of a repaint).
class GridStyle : public QProxyStyle {
public:
    explicit GridStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) {
        setParent(owner);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelItemViewRow) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

class StringGrid::InputView final : public GridInput::View {
public:
    explicit InputView(StringGrid& grid) : grid_(grid) {}

    void openEditor(GridInput::Caret caret) override {
        grid_.openEditor(caret == GridInput::Caret::AtEnd ? CellEditor::Caret::AtEnd
                                                          : CellEditor::Caret::SelectAll);
    }
    void closeEditor() override { grid_.closeOpenEditor(); }
    bool focused() const override {
        return grid_.hasFocus() || (grid_.editor_ && grid_.editor_->hasFocus());
    }
    void takeFocus() override { grid_.setFocus(Qt::MouseFocusReason); }
    void showSelection() override { grid_.showSelection(); }
    void showCurrentCell() override {
        grid_.showSelection();
        grid_.scrollTo(grid_.modelIndex(grid_.col(), grid_.row()));
    }
    int pageRows() const override { return grid_.fullyShownRows(); }
    void clicked() override { emit grid_.cellClicked(); }

private:
    StringGrid& grid_;
};

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent),
      inputView_(std::make_unique<InputView>(*this)),
      input_(selection_, *inputView_) {
    installGridAccessibility();
    setStyle(new GridStyle(this));
    auto* horizontal = new GridHeader(Qt::Horizontal, this);
    auto* vertical = new GridHeader(Qt::Vertical, this);
    setHorizontalHeader(horizontal);
    setVerticalHeader(vertical);
    delegate_ = new CellDelegate(this);
    setItemDelegate(delegate_);
    setShowGrid(false);  // the grid draws its own lines (paintEvent), as the headers do
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setFocusPolicy(Qt::StrongFocus);
    horizontal->setDefaultSectionSize(kDefaultColWidth + 1);
    vertical->setDefaultSectionSize(kDefaultRowHeight + 1);
    horizontal->setThickness(kDefaultRowHeight + 1);
    vertical->setThickness(kDefaultColWidth + 1);
    corner_ = new GridCorner(this);
    editorFrame_ = new EditorFrame(this);
    for (QWidget* watched :
         {static_cast<QWidget*>(horizontalScrollBar()), static_cast<QWidget*>(verticalScrollBar()),
          horizontal->viewport(), vertical->viewport(), static_cast<QWidget*>(corner_->widget())}) {
        if (watched) watched->installEventFilter(this);
    }
    setGridColour(clWindow);
}

StringGrid::~StringGrid() = default;

// ---- Model, sizes and texts ------------------------------------------------------------------

void StringGrid::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    selection_.setCellCounts(colCount(), rowCount());
    if (auto* cells = gridModel()) {
        connect(cells, &GridModel::cellsWritten, this, &StringGrid::noteCellsWritten);
    }
    showSelection();
}

GridModel* StringGrid::gridModel() const { return qobject_cast<GridModel*>(model()); }

GridHeader* StringGrid::header(Qt::Orientation orientation) const {
    return static_cast<GridHeader*>(orientation == Qt::Horizontal ? horizontalHeader()
                                                                  : verticalHeader());
}

ColourCode StringGrid::gridColour() const { return delegate_->gridColour(); }

void StringGrid::setGridColour(ColourCode colour) {
    delegate_->setGridColour(colour);
    header(Qt::Horizontal)->setGridColour(colour);
    header(Qt::Vertical)->setGridColour(colour);
    // The empty area right of and below the cells.
    QPalette area = viewport()->palette();
    area.setColor(QPalette::Base, resolveColour(colour, palette()));
    viewport()->setPalette(area);
    applyEditorColours();
    viewport()->update();
}

// A system colour of the empty area follows the palette, as the cells' do when they are painted.
void StringGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) setGridColour(gridColour());
}

void StringGrid::setCornerText(const QString& text) { corner_->setText(text); }

QWidget* StringGrid::cornerCell() const { return corner_->widget(); }

// The headers have a section for each of the model's columns and rows.
int StringGrid::colCount() const { return horizontalHeader()->count() + kFixedCols; }

int StringGrid::rowCount() const { return verticalHeader()->count() + kFixedRows; }

int StringGrid::colWidth(int col) const {
    if (col == 0) return header(Qt::Vertical)->thickness() - 1;
    return col < colCount() ? columnWidth(col - kFixedCols) - 1 : 0;
}

void StringGrid::setColWidth(int col, int width) {
    width = std::max(width, 0);
    if (col == 0) {
        header(Qt::Vertical)->setThickness(width + 1);
        updateGeometries();
    } else if (col > 0 && col < colCount()) {
        setColumnWidth(col - kFixedCols, width + 1);
    }
}

int StringGrid::rowHeight() const { return header(Qt::Horizontal)->thickness() - 1; }

void StringGrid::setRowHeight(int height) {
    height = std::max(height, 0);
    header(Qt::Horizontal)->setThickness(height + 1);
    verticalHeader()->setDefaultSectionSize(height + 1);
    for (int row = 0; row + kFixedRows < rowCount(); ++row)
        QTableView::setRowHeight(row, height + 1);
    updateGeometries();
}

QSize StringGrid::sizeShowingAllCells() const {
    const int frame = 2 * frameWidth();
    return QSize(header(Qt::Vertical)->thickness() + horizontalHeader()->length() + frame,
                 header(Qt::Horizontal)->thickness() + verticalHeader()->length() + frame);
}

QString StringGrid::cellString(int col, int row) const {
    if (!model() || col < 0 || col >= colCount() || row < 0 || row >= rowCount()) return {};
    if (col == 0 && row == 0) return corner_->text();
    if (row == 0) return model()->headerData(col - kFixedCols, Qt::Horizontal).toString();
    if (col == 0) return model()->headerData(row - kFixedRows, Qt::Vertical).toString();
    if (editor_ && col == this->col() && row == this->row()) return editor_->cellText();
    return modelIndex(col, row).data(Qt::EditRole).toString();
}

QModelIndex StringGrid::modelIndex(int col, int row) const {
    return model() ? model()->index(row - kFixedRows, col - kFixedCols) : QModelIndex();
}

// ---- Geometry ----------------------------------------------------------------------------------

QRect StringGrid::visualRect(const QModelIndex& index) const {
    return cellArea(QTableView::visualRect(index));
}

QPoint StringGrid::headerOffset(Qt::Orientation orientation) const {
    const QHeaderView* shown =
        orientation == Qt::Horizontal ? horizontalHeader() : verticalHeader();
    return shown->viewport()->mapTo(this, QPoint()) - viewport()->pos();
}

QRect StringGrid::cellRect(int col, int row) const {
    if (!model() || col < 0 || col >= colCount() || row < 0 || row >= rowCount()) return {};
    const QPoint labels = headerOffset(Qt::Vertical);
    const QPoint headings = headerOffset(Qt::Horizontal);
    const int x = col == 0 ? labels.x() : columnViewportPosition(col - kFixedCols);
    const int y = row == 0 ? headings.y() : rowViewportPosition(row - kFixedRows);
    const QRect rect(x, y, colWidth(col), rowHeight());
    // A scrolled cell is shown while it starts inside the viewport.
    const QRect area = viewport()->rect();
    if ((col > 0 && (rect.right() < 0 || rect.left() >= area.width())) ||
        (row > 0 && (rect.bottom() < 0 || rect.top() >= area.height()))) {
        return {};
    }
    return rect;
}

QPoint StringGrid::cellAt(const QPoint& pos) const {
    if (!model()) return {-1, -1};
    int col = -1;
    int row = -1;
    if (pos.x() < 0) {
        if (pos.x() >= headerOffset(Qt::Vertical).x()) col = 0;
    } else if (pos.x() < viewport()->width()) {
        const int at = columnAt(pos.x());
        if (at >= 0) col = at + kFixedCols;
    }
    if (pos.y() < 0) {
        if (pos.y() >= headerOffset(Qt::Horizontal).y()) row = 0;
    } else if (pos.y() < viewport()->height()) {
        const int at = rowAt(pos.y());
        if (at >= 0) row = at + kFixedRows;
    }
    if (col < 0 || row < 0) return {-1, -1};
    return {col, row};
}

int StringGrid::fullyShownRows() const {
    int count = 0;
    for (int row = std::max(rowAt(0), 0); row + kFixedRows < rowCount(); ++row) {
        if (rowViewportPosition(row) + QTableView::rowHeight(row) > viewport()->height() + 1) break;
        ++count;
    }
    return std::max(count, 1);
}

// Scrolling is by whole cells, the first scrolled cell shown whole beside the labels (and below the
// headings): at the end of its range QTableView would show the last cell at the viewport's far
// edge and the first one cut. Then the pixels are not moved but painted afresh.
void StringGrid::showWholeCells() {
    bool moved = false;
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QHeaderView* shown = orientation == Qt::Horizontal ? horizontalHeader() : verticalHeader();
        const QScrollBar* bar =
            orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
        if (bar->value() >= shown->count()) continue;
        const int offset = shown->sectionPosition(bar->value());
        if (shown->offset() == offset) continue;
        shown->setOffset(offset);
        moved = true;
    }
    if (!moved) return;
    viewport()->update();
    QTableView::updateEditorGeometries();
}

void StringGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    showWholeCells();
    placeEditorFrame();
}

void StringGrid::updateGeometries() {
    QTableView::updateGeometries();
    showWholeCells();
    placeEditorFrame();
}

void StringGrid::updateEditorGeometries() {
    QTableView::updateEditorGeometries();
    placeEditorFrame();
}

// ---- The current cell --------------------------------------------------------------------------

// The grid's selection, as the selection model holds it for Qt's painting and accessibility.
void StringGrid::showSelection() {
    QItemSelectionModel* model = selectionModel();
    if (!model || !this->model()) return;
    const QRect range = selection();
    model->setCurrentIndex(modelIndex(col(), row()), QItemSelectionModel::NoUpdate);
    model->select(QItemSelection(modelIndex(range.left(), range.top()),
                                 modelIndex(range.right(), range.bottom())),
                  QItemSelectionModel::ClearAndSelect);
}

void StringGrid::setCurrentCell(int col, int row) {
    if (!isDataCell({col, row})) return;
    input_.moveTo({col, row}, false);
}

void StringGrid::selectRange(const QRect& range) {
    if (!isDataCell(range.topLeft()) || !isDataCell(range.bottomRight())) return;
    input_.moveTo(range.topLeft(), false);
    selection_.setCorner(range.bottomRight());
    showSelection();
}

// ---- Painting ----------------------------------------------------------------------------------

// The cells (the delegate), then their grid lines right of and below each one, a line per column
// and per row across the cells shown, in the palette's mid colour as the headers' lines are; the
// empty area beyond keeps the grid colour. Qt's own grid (setShowGrid, its colour from the style)
// gives the same pixels, but draws each line through the painter's line stroker, a pixel row at a
// time, which made a repaint of the grid a fifth slower than these fills.
void StringGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!model() || colCount() <= kFixedCols || rowCount() <= kFixedRows) return;
    const int lastCol = colCount() - 1 - kFixedCols;
    const int lastRow = rowCount() - 1 - kFixedRows;
    const int right = columnViewportPosition(lastCol) + columnWidth(lastCol);
    const int bottom = rowViewportPosition(lastRow) + QTableView::rowHeight(lastRow);
    QPainter painter(viewport());
    const QColor line = palette().color(QPalette::Mid);
    const QRect area = event->rect();
    for (int col = std::max(columnAt(area.left()), 0); col <= lastCol; ++col) {
        const int x = columnViewportPosition(col) + columnWidth(col) - 1;
        if (x > area.right()) break;
        if (x >= 0) painter.fillRect(x, 0, 1, bottom, line);
    }
    for (int row = std::max(rowAt(area.top()), 0); row <= lastRow; ++row) {
        const int y = rowViewportPosition(row) + QTableView::rowHeight(row) - 1;
        if (y > area.bottom()) break;
        if (y >= 0) painter.fillRect(0, y, right, 1, line);
    }
}

// ---- Mouse, keys and wheel: GridInput's rules -----------------------------------------------

void StringGrid::mousePressEvent(QMouseEvent* event) {
    event->accept();
    input_.press(event->button(), cellAt(event->position().toPoint()));
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    input_.drag(event->buttons(), cellAt(event->position().toPoint()));
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    input_.release(event->button());
}

// The second press of a double-click does nothing.
void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// The wheel only moves the current cell; it never scrolls the view.
void StringGrid::wheelEvent(QWheelEvent* event) { handleWheel(event); }

void StringGrid::handleWheel(QWheelEvent* event) {
    event->accept();
    input_.wheel(event->angleDelta().y());
}

// Keys the open editor passes on reach the grid too; they go on to the window. Moving keys come
// first, then the range and history commands, then the keys that open the editor.
void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (editorOpen()) {
        event->ignore();
        return;
    }
    const QKeyCombination key = event->keyCombination();
    if (input_.moveByKey(key) || handleRangeKey(event) || handleHistoryKey(event)) {
        event->accept();
        return;
    }
    switch (input_.openEditorByKey(key, event->text())) {
        case GridInput::EditingKey::None:
            event->ignore();
            return;
        case GridInput::EditingKey::OpensAndTypes:
            if (editor_) QCoreApplication::sendEvent(editor_, event);
            break;
        case GridInput::EditingKey::Opens:
            break;
    }
    event->accept();
}

// Text composed by an input method opens the editor as a typed character does.
void StringGrid::inputMethodEvent(QInputMethodEvent* event) {
    if (!editorOpen() && !event->commitString().isEmpty()) openEditor(CellEditor::Caret::SelectAll);
    if (editor_) {
        QCoreApplication::sendEvent(editor_, event);
    } else {
        event->ignore();
    }
}

// Wheel notches over the scroll bars, the headers, the corner and the editor move the current
// cell like those over the cells; the editor's focus changes repaint the focus mark.
bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        handleWheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (editor_ && watched == editor_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        viewport()->update();
    }
    return QTableView::eventFilter(watched, event);
}

// ---- The cell editor --------------------------------------------------------------------------

void StringGrid::openEditor(CellEditor::Caret caret) {
    if (editorOpen()) return;
    const QModelIndex index = modelIndex(col(), row());
    scrollTo(index);
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr)) return;
    editor_ = qobject_cast<CellEditor*>(indexWidget(index));
    if (!editor_) return;
    editor_->installEventFilter(this);
    // Return and Enter close the editor; a vertical moving key closes it and moves.
    connect(editor_, &CellEditor::committed, this,
            [this](QKeyCombination key) { input_.editorCommitted(key); });
    connect(editor_, &CellEditor::cancelled, this, &StringGrid::cancelEditor);
    // A range pasted into the open editor goes into the cells from the current cell, as without
    // the editor, once the editor's text has gone into its cell.
    connect(editor_, &CellEditor::rangePasted, this, [this] {
        closeOpenEditor();
        pasteAtCurrent();
    });
    applyEditorColours();
    editor_->open(caret);
    placeEditorFrame();
    viewport()->update();
}

// The editor's text goes into its cell (the delegate's setModelData: an edit, when the user changed
// it), then the focus goes back to the grid.
void StringGrid::closeOpenEditor() {
    if (!editorOpen()) return;
    commitData(editor_);
    setFocus(Qt::OtherFocusReason);
    closeEditor(editor_, QAbstractItemDelegate::NoHint);
}

// Every way the editor closes, the grid's and Qt's own, comes here.
void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool open = editor && editor == editor_;
    QTableView::closeEditor(editor, hint);
    if (!open) return;
    editor_ = nullptr;
    editorFrame_->hide();
    viewport()->update();
    emit editingFinished();
}

// Escape leaves the cell as it is: what was typed goes with the editor.
void StringGrid::cancelEditor() {
    setFocus(Qt::OtherFocusReason);
    closeEditor(editor_, QAbstractItemDelegate::NoHint);
}

void StringGrid::noteCellsWritten(const QModelIndexList& indexes) {
    if (!editor_) return;
    const QModelIndex edited = modelIndex(col(), row());
    if (indexes.contains(edited)) itemDelegateForIndex(edited)->setEditorData(editor_, edited);
}

// The open editor stands on the cell, so it takes the grid colour and a readable text colour.
void StringGrid::applyEditorColours() {
    if (!editor_) return;
    const QColor background = resolveColour(gridColour(), palette());
    editor_->setCellColours(background,
                            readableText(resolveColour(clWindowText, palette()), background));
    placeEditorFrame();
}

// The highlight colour, as platform cell editors are framed, unless it would not stand out from
// the cell (a grid in the highlight colour): then black or white.
void StringGrid::placeEditorFrame() {
    if (!editor_ || !editorFrame_) return;
    const QRect cell = cellRect(col(), row());
    if (cell.isEmpty()) {
        editorFrame_->hide();
        return;
    }
    // The ring may lie on the headers' lines above and left of the viewport.
    const QRect visible = viewport()->geometry().adjusted(-1, -1, 0, 0);
    editorFrame_->frame(cell.translated(viewport()->pos()), visible,
                        readableText(resolveColour(clHighlight, palette()),
                                     resolveColour(gridColour(), palette())));
}

// Hiding the window (the Colours window takes its place) closes the editor, its text going into
// the cell, and leaves the grid as the window's focus widget: the hidden editor would otherwise
// keep that place and swallow the keys once the window is shown again.
void StringGrid::hideEvent(QHideEvent* event) {
    QTableView::hideEvent(event);
    if (!editorOpen()) return;
    const bool editorHadFocus = window()->focusWidget() == editor_;
    commitData(editor_);
    closeEditor(editor_, QAbstractItemDelegate::NoHint);
    if (editorHadFocus) setFocus(Qt::OtherFocusReason);
}
