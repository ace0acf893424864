// What screen readers get of the grid beyond Qt's own table accessibility: the corner above the
// labels ("Hours") as the table's caption. Qt's table gives no caption, and its corner is a
// button of no text of its own (the grid paints its text over it).
#pragma once

// Installs, once, the accessibility factory that wraps the grid's table interface with the
// caption and shows the corner as static text named by its text.
void installGridAccessibility();
