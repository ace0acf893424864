#include "platform/string_grid_accessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <map>
#include <utility>

#include "platform/string_grid.h"

namespace {

constexpr int kFixedCols = StringGrid::kFixedCols;
constexpr int kFixedRows = StringGrid::kFixedRows;

bool IsFixedCell(int col, int row) { return col < kFixedCols || row < kFixedRows; }

class GridAccessible;

// One cell of the grid. It holds no text of its own: every answer is read from the grid, so it
// never goes stale while the cell's text or the selection changes. Data cells are table cells;
// the heading row and the label column are their header objects.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(StringGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}

    bool isValid() const override {
        return grid_ && col_ < grid_->colCount() && row_ < grid_->rowCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) return {};
        return grid_->cellString(col_, row_);
    }
    // Assistive tools read the cells; writing goes through the editor like any user's typing.
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect cell = grid_->cellRect(col_, row_);
        if (cell.isEmpty()) return {};
        return {grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }

    QAccessible::Role role() const override {
        if (row_ < kFixedRows) return QAccessible::ColumnHeader;
        if (col_ < kFixedCols) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = grid_->cellRect(col_, row_).isEmpty();
        if (IsFixedCell(col_, row_)) {
            state.readOnly = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.editable = true;
        state.selected = isSelected();
        state.focused = grid_->col() == col_ && grid_->row() == row_ && grid_->hasFocus();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface && !IsFixedCell(col_, row_)) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && !IsFixedCell(col_, row_) && grid_->selection().contains(col_, row_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return col_ - kFixedCols; }
    int rowIndex() const override { return row_ - kFixedRows; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    const StringGrid* grid() const { return grid_.data(); }
    int col() const { return col_; }
    int row() const { return row_; }

private:
    QList<QAccessibleInterface*> headerCell(int col, int row) const;

    QPointer<StringGrid> grid_;
    int col_;
    int row_;
};

// The grid as a table of its data cells (table row i is grid row i + 1, table column j grid
// column j + 1). Its children are all cells, headers after the data cells, and the cell editor
// while it is open, so that the tree holds everything shown.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    ~GridAccessible() override {
        for (const auto& [cell, id] : cellIds_) QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return cellCount() + (grid()->editorOpen() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        if (index >= 0 && index < cellCount()) {
            const QPoint at = AccessibleIndexCell(index, grid()->colCount(), grid()->rowCount());
            return cell(at.x(), at.y());
        }
        return index == cellCount() ? openEditor() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child == openEditor()) return cellCount();
        const auto* cellChild = dynamic_cast<const CellAccessible*>(child);
        if (!cellChild || cellChild->grid() != grid()) return -1;
        return AccessibleCellIndex(cellChild->col(), cellChild->row(), grid()->colCount(),
                                   grid()->rowCount());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* editor = openEditor();
        if (editor && editor->rect().contains(x, y)) return editor;
        const QPoint at = grid()->cellAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.x() < 0 ? nullptr : cell(at.x(), at.y());
    }
    QAccessibleInterface* focusChild() const override {
        if (grid()->editorOpen() && grid()->editor()->hasFocus()) return openEditor();
        return grid()->hasFocus() ? cell(grid()->col(), grid()->row()) : nullptr;
    }

    // The corner cell names what the heading row holds.
    QAccessibleInterface* caption() const override { return cell(0, 0); }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        return cell(column + kFixedCols, row + kFixedRows);
    }
    int selectedCellCount() const override {
        const QRect range = grid()->selection();
        return range.width() * range.height();
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        const QRect range = grid()->selection();
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int col = range.left(); col <= range.right(); ++col) cells.append(cell(col, row));
        }
        return cells;
    }

    QString columnDescription(int column) const override {
        return grid()->cellString(column + kFixedCols, 0);
    }
    QString rowDescription(int row) const override {
        return grid()->cellString(0, row + kFixedRows);
    }
    int columnCount() const override { return grid()->colCount() - kFixedCols; }
    int rowCount() const override { return grid()->rowCount() - kFixedRows; }

    // A column (row) counts as selected when the range covers all its data cells.
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override {
        const QRect range = grid()->selection();
        return wholeLines(range.top() == kFixedRows && range.bottom() == grid()->rowCount() - 1,
                          range.left() - kFixedCols, range.right() - kFixedCols);
    }
    QList<int> selectedRows() const override {
        const QRect range = grid()->selection();
        return wholeLines(range.left() == kFixedCols && range.right() == grid()->colCount() - 1,
                          range.top() - kFixedRows, range.bottom() - kFixedRows);
    }
    bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }

    // The selection follows the user's keys and presses only.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // Cell interfaces are made on first use and kept for the grid's lifetime, so that a cell
    // keeps one identity for assistive tools.
    QAccessibleInterface* cell(int col, int row) const {
        const auto key = std::make_pair(col, row);
        if (auto found = cellIds_.find(key); found != cellIds_.end()) {
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(found->second)) {
                return known;
            }
        }
        auto* made = new CellAccessible(grid(), col, row);
        cellIds_[key] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

private:
    StringGrid* grid() const { return static_cast<StringGrid*>(widget()); }
    int cellCount() const { return grid()->colCount() * grid()->rowCount(); }

    QAccessibleInterface* openEditor() const {
        if (!grid()->editorOpen()) return nullptr;
        return QAccessible::queryAccessibleInterface(grid()->editor());
    }

    static QList<int> wholeLines(bool spansAll, int first, int last) {
        QList<int> lines;
        if (!spansAll) return lines;
        for (int i = first; i <= last; ++i) lines.append(i);
        return lines;
    }

    mutable std::map<std::pair<int, int>, QAccessible::Id> cellIds_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
    return headerCell(col_, 0);
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const { return headerCell(0, row_); }

QList<QAccessibleInterface*> CellAccessible::headerCell(int col, int row) const {
    if (!isValid() || IsFixedCell(col_, row_)) return {};
    auto* table = dynamic_cast<GridAccessible*>(parent());
    if (!table) return {};
    return {table->cell(col, row)};
}

// The cell editor lives on the grid's viewport; for assistive tools it is the grid's child, next
// to the cell it covers. Its text is the cell's text being typed.
class EditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    EditorAccessible(QLineEdit* editor, StringGrid* grid)
        : QAccessibleWidget(editor, QAccessible::EditableText), grid_(grid) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_.data());
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return editor()->text();
        if (t == QAccessible::Name && editor()->accessibleName().isEmpty()) {
            return QStringLiteral("Cell editor");
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.focusable = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface, over the line edit's own text, caret and selection.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !editor()->hasSelectedText()) return;
        *start = editor()->selectionStart();
        *end = *start + editor()->selectionLength();
    }
    int selectionCount() const override { return editor()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) editor()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) editor()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return editor()->cursorPosition(); }
    void setCursorPosition(int position) override { editor()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return editor()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(editor()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override {
        return editor()->cursorPositionAt(editor()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QLineEdit* editor() const { return static_cast<QLineEdit*>(widget()); }

    QPointer<StringGrid> grid_;
};

StringGrid* GridOfEditor(QObject* object) {
    auto* editor = qobject_cast<CellEditor*>(object);
    if (!editor || !editor->parentWidget()) return nullptr;
    auto* grid = qobject_cast<StringGrid*>(editor->parentWidget()->parentWidget());
    // Not grid->editor(): the editor's first accessibility event comes while the grid is still
    // making it.
    return grid && editor->parentWidget() == grid->viewport() ? grid : nullptr;
}

QAccessibleInterface* StringGridFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(StringGrid::staticMetaObject.className())) {
        auto* grid = qobject_cast<StringGrid*>(object);
        return grid ? new GridAccessible(grid) : nullptr;
    }
    if (className == QLatin1String(CellEditor::staticMetaObject.className())) {
        if (StringGrid* grid = GridOfEditor(object)) {
            return new EditorAccessible(static_cast<QLineEdit*>(object), grid);
        }
    }
    return nullptr;
}

}  // namespace

// Why the data cells come first rather than all cells row by row (as the grid stores them and as
// Qt's own table views number their children): Qt's AT-SPI bridge turns a child index back into a
// table cell as (index / columns, index % columns) over the table's data columns and uses that
// cell without a null check (GetRowColumnExtentsAtIndex). Numbered row by row with the header
// cells in between, the indexes would name the wrong cells, and those in the last grid row a
// table row that does not exist. The header cells follow in blocks: heading row, label column,
// corner.
int AccessibleCellIndex(int col, int row, int colCount, int rowCount) {
    const int dataCols = colCount - kFixedCols;
    const int dataRows = rowCount - kFixedRows;
    const int dataCells = dataCols * dataRows;
    const int headingCells = kFixedRows * dataCols;
    const int labelCells = dataRows * kFixedCols;
    if (col >= kFixedCols && row >= kFixedRows) {
        return (row - kFixedRows) * dataCols + (col - kFixedCols);
    }
    if (col >= kFixedCols) return dataCells + row * dataCols + (col - kFixedCols);
    if (row >= kFixedRows) return dataCells + headingCells + (row - kFixedRows) * kFixedCols + col;
    return dataCells + headingCells + labelCells + row * kFixedCols + col;
}

QPoint AccessibleIndexCell(int index, int colCount, int rowCount) {
    const int dataCols = colCount - kFixedCols;
    const int dataRows = rowCount - kFixedRows;
    const int blocks[] = {dataCols * dataRows, kFixedRows * dataCols, dataRows * kFixedCols};
    if (index < blocks[0]) return {kFixedCols + index % dataCols, kFixedRows + index / dataCols};
    index -= blocks[0];
    if (index < blocks[1]) return {kFixedCols + index % dataCols, index / dataCols};
    index -= blocks[1];
    if (index < blocks[2]) return {index % kFixedCols, kFixedRows + index / kFixedCols};
    index -= blocks[2];
    return {index % kFixedCols, index / kFixedCols};
}

void InstallStringGridAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(StringGridFactory);
        return true;
    }();
    (void)installed;
}
