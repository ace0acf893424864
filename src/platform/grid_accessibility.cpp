#include "platform/grid_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include "platform/string_grid.h"

namespace {

// The grid's table as Qt's table accessibility gives it, with the corner as its caption. Qt's own
// interface cannot be derived from (it is private to Qt), so this one hands every call on to it.
// Both are kept by Qt's accessibility cache for the grid and go with it; Qt's stays in the cache,
// where its cells find the table through the grid, which gives them this one.
class CaptionedTable : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    CaptionedTable(StringGrid* grid, QAccessibleInterface* table)
        : grid_(grid), table_(table), cells_(table->tableInterface()) {}

    QAccessibleInterface* caption() const override {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_->cornerCell()) : nullptr;
    }

    // ---- QAccessibleInterface, as Qt's table has it
    bool isValid() const override { return grid_ && table_->isValid(); }
    QObject* object() const override { return table_->object(); }
    QWindow* window() const override { return table_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        return table_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return table_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return table_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return table_->parent(); }
    QAccessibleInterface* child(int index) const override { return table_->child(index); }
    int childCount() const override { return table_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return table_->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return table_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { table_->setText(t, text); }
    QRect rect() const override { return table_->rect(); }
    QAccessible::Role role() const override { return table_->role(); }
    QAccessible::State state() const override { return table_->state(); }
    QColor foregroundColor() const override { return table_->foregroundColor(); }
    QColor backgroundColor() const override { return table_->backgroundColor(); }
    void virtual_hook(int id, void* data) override { table_->virtual_hook(id, data); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return table_->interface_cast(type);
    }

    // ---- QAccessibleTableInterface, as Qt's table has it
    QAccessibleInterface* summary() const override { return cells_->summary(); }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return cells_->cellAt(row, column);
    }
    int selectedCellCount() const override { return cells_->selectedCellCount(); }
    QList<QAccessibleInterface*> selectedCells() const override { return cells_->selectedCells(); }
    QString columnDescription(int column) const override {
        return cells_->columnDescription(column);
    }
    QString rowDescription(int row) const override { return cells_->rowDescription(row); }
    int selectedColumnCount() const override { return cells_->selectedColumnCount(); }
    int selectedRowCount() const override { return cells_->selectedRowCount(); }
    int columnCount() const override { return cells_->columnCount(); }
    int rowCount() const override { return cells_->rowCount(); }
    QList<int> selectedColumns() const override { return cells_->selectedColumns(); }
    QList<int> selectedRows() const override { return cells_->selectedRows(); }
    bool isColumnSelected(int column) const override { return cells_->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return cells_->isRowSelected(row); }
    bool selectRow(int row) override { return cells_->selectRow(row); }
    bool selectColumn(int column) override { return cells_->selectColumn(column); }
    bool unselectRow(int row) override { return cells_->unselectRow(row); }
    bool unselectColumn(int column) override { return cells_->unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        cells_->modelChange(event);
    }

private:
    QPointer<StringGrid> grid_;
    QAccessibleInterface* table_;
    QAccessibleTableInterface* cells_;
};

// Set while Qt's own interface for a grid is asked for, so that this factory leaves it to Qt.
bool askingQt = false;

QAccessibleInterface* gridAccessible(const QString& className, QObject* object) {
    if (askingQt || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("StringGrid")) {
        auto* grid = static_cast<StringGrid*>(object);
        askingQt = true;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        askingQt = false;
        if (table == nullptr || table->tableInterface() == nullptr) return nullptr;
        return new CaptionedTable(grid, table);
    }
    // The corner is no button the user can press: a text, named by what it says. (It is asked
    // for as soon as the grid is made, before the grid knows it as its corner.)
    if (className == QLatin1String("QTableCornerButton") &&
        qobject_cast<const StringGrid*>(object->parent()) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    }
    return nullptr;
}

}  // namespace

void installGridAccessibility() {
    static const bool installed = (QAccessible::installFactory(gridAccessible), true);
    (void)installed;
}
