// How the counts grid is laid out for the font it shows its texts in and for the counts it holds:
// at start-up, whenever the user picks another font, and whenever the grid's texts are rewritten
// (fitHourColumns). The same rules every time.
#pragma once

#include <QStringList>

class QFont;
class StringGrid;

// The width of every hour column: as wide as "999" in the font, as designed, and wider where the
// widest count among the texts needs more to show whole beside the cell's padding. All 24 hour
// columns take this one width, so that the day reads as a row of equal hours.
int hourColumnWidth(const QFont& font, const QStringList& hourTexts);

// The texts of the grid's hour columns, headings included.
QStringList hourTexts(const StringGrid& grid);

// Makes every hour column as wide as hourColumnWidth gives for the grid's texts, the label column
// a fifth wider than the widest of the labels in it, and the rows as high as designed, scaled
// with the font's text height. `font` is the one the grid paints with (its window's).
void layOutGrid(StringGrid& grid, const QFont& font);

// Makes the hour columns as wide as the grid's counts need now, wider or narrower. Returns
// whether their width changed.
bool fitHourColumns(StringGrid& grid, const QFont& font);
