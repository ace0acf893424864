// How big the main window and its grid are for the day they show, without any widget: the grid
// grows with its columns so that the whole day stays in view, and the window grows with the grid,
// both within the room the screen leaves; they shrink back to their designed size (scaled with the
// font) when the columns narrow again.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The scroll bars' thickness: the vertical bar's width and the horizontal bar's height.
struct ScrollBarSizes {
    int verticalWidth = 0;
    int horizontalHeight = 0;
};

// The grid's size on the window: the designed size (already scaled with the font), grown to show
// every cell (`allCells`, frame included), within `room`. A day too wide (or too high) for the room
// scrolls, and its scroll bar takes room beside the cells.
QSize gridViewSize(QSize designed, QSize allCells, QSize room, ScrollBarSizes bars);

// Where the line of the day's totals stands: under the grid, in the band the designed window leaves
// below it, indented and set off from the grid by the same designed 8 pixels, scaled.
QRect totalsLineRect(QSize grid, QSize line, double scale);

// The main window's client size for a grid of that size, with the totals line where it stands
// (below the grid, in the client area under the menu), under a menu bar of that height: the
// designed client area (the designed outer size less the frame) scaled with the font, grown to
// hold the menu, the grid and the line, within `room`. Never smaller than designed, unless the
// screen is.
QSize mainClientSize(QSize designedOuter, QMargins frame, double scale, QSize grid,
                     QRect totalsLine, int menuHeight, QSize room);
