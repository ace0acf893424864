// The contrast rules of core/colour_contrast.h on Qt's colours. The colour settings may make the
// grid black while the window text is black too; then the text is painted in white or black,
// whichever stands out from the background.
#pragma once

#include <QColor>

#include "core/colour_contrast.h"

Rgb RgbOf(const QColor& colour);

// Perceived brightness, 0..255.
int Luminance(const QColor& colour);

// `text` itself when it stands out from `background`, else white or black.
QColor ReadableText(const QColor& text, const QColor& background);

// Black on a light colour, white on a dark one.
QColor InkOn(const QColor& background);

// The colour opposite on every channel.
QColor Complement(const QColor& colour);

bool HardToTellApart(const QColor& a, const QColor& b);
bool HardToTellApartOnPaper(const QColor& a, const QColor& b);
