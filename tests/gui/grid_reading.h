// The counts grid as a user and a screen reader meet it: found by its object name, its data cells
// read through its accessible table (their texts and where they are). The window tests and the
// Windows layout probe read the grid this way only, so that they hold for any grid widget that
// keeps the name and the table.
#pragma once

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QRect>
#include <QString>
#include <QWidget>

namespace grid_reading {

inline QAbstractScrollArea* findGrid(const QWidget* window) {
    return window->findChild<QAbstractScrollArea*>(QStringLiteral("StringGrid1"));
}

// The accessible cell of a data cell (hour 1 to 24; row 1 the cars, 2 the people).
inline QAccessibleInterface* cellAt(QAbstractScrollArea* grid, int hour, int row) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* table = interface ? interface->tableInterface() : nullptr;
    return table ? table->cellAt(row - 1, hour - 1) : nullptr;
}

// A data cell (hour 1 to 24; row 1 the cars, 2 the people) in the grid's viewport; empty while it
// is scrolled out of view.
inline QRect cellRect(QAbstractScrollArea* grid, int hour, int row) {
    QAccessibleInterface* cell = cellAt(grid, hour, row);
    const QRect global = cell ? cell->rect() : QRect();
    if (global.isEmpty()) return {};
    return QRect(grid->viewport()->mapFromGlobal(global.topLeft()), global.size());
}

// What a screen reader reads of a data cell: its name, which is the cell's text.
inline QString cellText(QAbstractScrollArea* grid, int hour, int row) {
    QAccessibleInterface* cell = cellAt(grid, hour, row);
    return cell ? cell->text(QAccessible::Name) : QString();
}

// Whether the data cell is shown whole inside the grid's viewport.
inline bool whollyInView(QAbstractScrollArea* grid, int hour, int row) {
    const QRect cell = cellRect(grid, hour, row);
    return !cell.isEmpty() && grid->viewport()->rect().contains(cell);
}

}  // namespace grid_reading
