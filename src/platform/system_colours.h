// Colour values on screen. A colour value is a signed 32-bit number: 0..16777215 a plain colour
// with red in the lowest byte, a negative value a system colour named by its lowest byte and
// looked up when painted (in Windows' system colour table on Windows, in the application's
// palette elsewhere), 16777216 and up their lowest 24 bits.
#pragma once

#include <QColor>
#include <QPalette>

#include "core/colour_slots.h"

// Named values the program uses.
inline constexpr ColourCode clBlack = 0x000000;
inline constexpr ColourCode clWhite = 0xFFFFFF;
inline constexpr ColourCode clWindow = static_cast<ColourCode>(0x80000005);
inline constexpr ColourCode clBtnFace = static_cast<ColourCode>(0x8000000F);
inline constexpr ColourCode clHighlight = static_cast<ColourCode>(0x8000000D);
inline constexpr ColourCode clHighlightText = static_cast<ColourCode>(0x8000000E);
inline constexpr ColourCode clWindowText = static_cast<ColourCode>(0x80000008);

// Resolves a colour value at the time of painting; `palette` serves system colours where the
// host has no table of its own.
QColor resolveColour(ColourCode value, const QPalette& palette);

// The colour value of a plain colour: red + 256 * green + 65536 * blue.
ColourCode colourValue(const QColor& colour);
