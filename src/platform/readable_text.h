// The readability rule for text on a coloured cell: the colour settings may make the grid black
// while the window text is black too; then the text is painted in white or black, whichever
// differs more from the background.
#pragma once

#include <QColor>

// Perceived brightness, 0..255.
int Luminance(const QColor& colour);

// `text` when it stands out from `background`, else white or black.
QColor ReadableText(const QColor& text, const QColor& background);
