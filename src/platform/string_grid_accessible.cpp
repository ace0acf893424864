#include "string_grid_accessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <map>
#include <utility>

#include "string_grid.h"

namespace {

bool IsFixedCell(const StringGrid& grid, int col, int row) {
    return col < grid.fixedCols() || row < grid.fixedRows();
}

// One cell of the grid. It holds no text of its own: every answer is read from the grid, so it
// never goes stale while the cell's text or the selection changes.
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
        if (isValid() && row_ < grid_->fixedRows()) return QAccessible::ColumnHeader;
        if (isValid() && col_ < grid_->fixedCols()) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = grid_->cellRect(col_, row_).isEmpty();
        if (IsFixedCell(*grid_, col_, row_)) {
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
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && !IsFixedCell(*grid_, col_, row_) &&
               grid_->selection().contains(col_, row_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return headerCell(row_ >= grid_->fixedRows(), 0, col_);
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return headerCell(col_ >= grid_->fixedCols(), row_, 0);
    }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QList<QAccessibleInterface*> headerCell(bool hasHeader, int row, int col) const {
        QAccessibleInterface* grid = parent();
        if (!hasHeader || !grid || !grid->tableInterface()) return {};
        return {grid->tableInterface()->cellAt(row, col)};
    }

    QPointer<StringGrid> grid_;
    int col_;
    int row_;
};

// The grid as a table. Its children are all cells, fixed ones included, in rows:
// child index = row * column count + column.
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

    int childCount() const override { return grid()->colCount() * grid()->rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return cell(index % grid()->colCount(), index / grid()->colCount());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* cellInterface = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (!cellInterface || cellInterface->table() != this) return -1;
        return AccessibleCellIndex(cellInterface->columnIndex(), cellInterface->rowIndex(),
                                   grid()->colCount());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = grid()->cellAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.x() < 0 ? nullptr : cell(at.x(), at.y());
    }
    QAccessibleInterface* focusChild() const override {
        if (grid()->editorOpen() && grid()->editor()->hasFocus()) {
            return QAccessible::queryAccessibleInterface(grid()->editor());
        }
        return grid()->hasFocus() ? cell(grid()->col(), grid()->row()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        return cell(column, row);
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

    QString columnDescription(int column) const override { return grid()->cellString(column, 0); }
    QString rowDescription(int row) const override { return grid()->cellString(0, row); }
    int columnCount() const override { return grid()->colCount(); }
    int rowCount() const override { return grid()->rowCount(); }

    // A column (row) counts as selected when the range covers all its data cells.
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override {
        return wholeLines(grid()->selection().top() == grid()->fixedRows() &&
                              grid()->selection().bottom() == rowCount() - 1,
                          grid()->selection().left(), grid()->selection().right());
    }
    QList<int> selectedRows() const override {
        return wholeLines(grid()->selection().left() == grid()->fixedCols() &&
                              grid()->selection().right() == columnCount() - 1,
                          grid()->selection().top(), grid()->selection().bottom());
    }
    bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }

    // The selection follows the user's keys and presses only.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    StringGrid* grid() const { return static_cast<StringGrid*>(widget()); }

    static QList<int> wholeLines(bool spansAll, int first, int last) {
        QList<int> lines;
        if (!spansAll) return lines;
        for (int i = first; i <= last; ++i) lines.append(i);
        return lines;
    }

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

    mutable std::map<std::pair<int, int>, QAccessible::Id> cellIds_;
};

QAccessibleInterface* StringGridFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(StringGrid::staticMetaObject.className())) return nullptr;
    auto* grid = qobject_cast<StringGrid*>(object);
    return grid ? new GridAccessible(grid) : nullptr;
}

}  // namespace

void InstallStringGridAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(StringGridFactory);
        return true;
    }();
    (void)installed;
}
