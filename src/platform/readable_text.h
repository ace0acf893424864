// The contrast rules of core/colour_contrast.h on Qt's colours. The colour settings may make the
// grid black while the window text is black too; then the text is painted in white or black,
// whichever stands out from the background.
#pragma once

#include <QColor>

#include "core/colour_contrast.h"

Rgb rgbOf(const QColor& colour);

// Perceived brightness, 0..255.
int luminance(const QColor& colour);

// `text` itself when it stands out from `background`, else white or black.
QColor readableText(const QColor& text, const QColor& background);

// Black on a light colour, white on a dark one.
QColor inkOn(const QColor& background);

// The colour opposite on every channel.
QColor complement(const QColor& colour);

bool hardToTellApart(const QColor& a, const QColor& b);
bool hardToTellApartOnPaper(const QColor& a, const QColor& b);
