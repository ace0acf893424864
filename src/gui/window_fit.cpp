#include "gui/window_fit.h"

#include <algorithm>

#include "platform/window_placement.h"

QSize GridViewSize(QSize designed, QSize allCells, QSize room, ScrollBarSizes bars) {
    QSize size = designed.expandedTo(allCells);
    if (size.width() > room.width()) {
        size.setHeight(std::max(size.height(), allCells.height() + bars.horizontalHeight));
    }
    if (size.height() > room.height()) {
        size.setWidth(std::max(size.width(), allCells.width() + bars.verticalWidth));
    }
    return size.boundedTo(room);
}

QSize MainClientSize(QSize designedOuter, QMargins frame, double scale, QSize grid, int menuHeight,
                     QSize room) {
    return HoldingSize(designedOuter, frame, scale, grid + QSize(0, menuHeight), room);
}
