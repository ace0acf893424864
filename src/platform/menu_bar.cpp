#include "platform/menu_bar.h"

#include <QStyleOptionMenuItem>

// Fusion, the style on Linux, fills a title with the highlight colour only when it is selected
// and pressed, and Qt marks it pressed only while its menu is open: the title that the keyboard
// or the pointer has reached is drawn like any other. Marking every selected title pressed gives
// it the look an open menu's title has.
void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenuBar::initStyleOption(option, action);
    if (option->state & QStyle::State_Selected) option->state |= QStyle::State_Sunken;
}
