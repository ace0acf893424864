// The main window's menu bar: Qt's, with the active title highlighted also while no menu is
// open, so that a bar reached by the keyboard (Alt) shows where Left and Right have got to.
#pragma once

#include <QMenuBar>

class MenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};
