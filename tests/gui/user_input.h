// What a user does to the program's windows, shared by the window tests and the click benchmark:
// a press on a grid cell, a wheel notch, keys to whatever has the keyboard focus, a menu item.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QWheelEvent>

#include "platform/string_grid.h"

// One notch of the mouse wheel, in the eighths of a degree that wheel events count.
inline constexpr int kWheelNotch = 120;

// Presses and releases the left button over a cell, on whatever widget is there (the cell
// editor when it is open on that cell). False when the cell is scrolled out of view.
[[nodiscard]] inline bool pressGridCell(StringGrid* grid, int col, int row) {
    const QRect cell = grid->cellRect(col, row);
    if (cell.isEmpty()) return false;
    QWidget* target = grid->viewport();
    QPoint at = cell.center();
    if (QWidget* child = target->childAt(at)) {
        at = child->mapFrom(target, at);
        target = child;
    }
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    return true;
}

// Turns the wheel over a point of the widget: a negative delta towards the user, a positive one
// away from the user.
inline void turnWheel(QWidget* target, QPoint at, int delta) {
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

// The widget a user's keys reach: the one with the keyboard focus, else `fallback`.
inline QWidget* keyTarget(QWidget* fallback) {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : fallback;
}

inline void pressKey(QWidget* fallback, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(keyTarget(fallback), key, modifiers);
}

// Types the text one key at a time; each key goes where the focus is then (a typed key can open
// the cell editor, which takes the focus).
inline void typeText(QWidget* fallback, const QString& text) {
    for (const QChar c : text) QTest::keyClick(keyTarget(fallback), c.toLatin1());
}

// Chooses the menu item of that object name in the window. False when the window has none.
[[nodiscard]] inline bool chooseMenuItem(QWidget* window, const char* name) {
    auto* item = window->findChild<QAction*>(name);
    if (!item) return false;
    item->trigger();
    return true;
}

// The grid's cell menu while it is shown, else nullptr.
inline QMenu* shownCellMenu(const StringGrid* grid) {
    QMenu* menu = grid->findChild<QMenu*>("cellMenu");
    return menu && menu->isVisible() ? menu : nullptr;
}

// A right press on a data cell as the window system delivers it: the press, then a context menu
// event at the same place. Returns the cell menu it opened, or nullptr.
inline QMenu* openGridCellMenu(StringGrid* grid, int col, int row) {
    QWidget* viewport = grid->viewport();
    const QPoint at = grid->cellRect(col, row).center();
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    return shownCellMenu(grid);
}

// Clicks the item where the menu shows it.
inline void clickMenuItem(QMenu* menu, QAction* item) {
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Clicks the menu's item of that object name. False when the menu has none.
[[nodiscard]] inline bool clickMenuItem(QMenu* menu, const char* name) {
    auto* item = menu->findChild<QAction*>(name);
    if (!item || !menu->actions().contains(item)) return false;
    clickMenuItem(menu, item);
    return true;
}
