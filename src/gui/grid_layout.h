// How the counts grid is laid out for the font it shows its texts in, at start-up and whenever the
// user picks another font: the same rules both times.
#pragma once

class QFont;
class StringGrid;

// Makes every hour column as wide as "999" in the font, the label column a fifth wider than the
// widest of the labels in it, and the rows as high as designed, scaled with the font's text
// height. `font` is the one the grid paints with (its window's).
void LayOutGrid(StringGrid& grid, const QFont& font);
