#include "gui/window_fit.h"

#include <algorithm>

#include "platform/window_placement.h"

QSize gridViewSize(QSize designed, QSize allCells, QSize room, ScrollBarSizes bars) {
    QSize size = designed.expandedTo(allCells);
    if (size.width() > room.width()) {
        size.setHeight(std::max(size.height(), allCells.height() + bars.horizontalHeight));
    }
    if (size.height() > room.height()) {
        size.setWidth(std::max(size.width(), allCells.width() + bars.verticalWidth));
    }
    return size.boundedTo(room);
}

QRect totalsLineRect(QSize grid, QSize line, double scale) {
    const int margin = scaled(8, scale);
    return QRect(QPoint(margin, grid.height() + margin), line);
}

QSize mainClientSize(QSize designedOuter, QMargins frame, double scale, QSize grid,
                     QRect totalsLine, int menuHeight, QSize room) {
    const QRect contents = QRect(QPoint(0, 0), grid).united(totalsLine);
    const QSize held(contents.right() + 1, contents.bottom() + 1);
    return holdingSize(designedOuter, frame, scale, held + QSize(0, menuHeight), room);
}
