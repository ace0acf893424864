// What a count's text is, and the room a cell needs to show counts whole. The grid exists to
// show counts: a count is always drawn whole at the grid's font size (never smaller, never cut),
// and the grid's columns are made wide enough for the widest of them. Other texts (words, reals,
// a document pasted by mistake) are fitted into the cell they are given (fitted_text.h).
#pragma once

#include <QStringList>
#include <QStringView>

class QFont;

// Whether the text is a count as the grid writes one: an optional minus and one to ten digits,
// "0" to "2147483647" and "-2147483648" among them.
bool isCountText(QStringView text);

// The pixels of the cell's background kept between a text and each edge of its cell, so that the
// counts of neighbouring cells never run together: one in the designed font of 11 pixels, more in
// a larger font, where a pixel is too thin a gap to read.
int cellPadding(const QFont& font);

// The width of a cell that shows each count among the texts whole at the font's size, its padding
// kept on either side; 0 when none of the texts is a count.
int widthHoldingCounts(const QFont& font, const QStringList& texts);
