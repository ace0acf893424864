// Colour values on screen. A colour value is a signed 32-bit number: 0..16777215 a plain colour
// with red in the lowest byte, a negative value a system colour named by its lowest byte and
// looked up when painted (in Windows' system colour table on Windows, in the application's
// palette elsewhere), 16777216 and up their lowest 24 bits.
#pragma once

#include <QColor>
#include <QPalette>

#include "core/seams.h"

// Named values the program uses.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindow = static_cast<TColor>(0x80000005);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
inline constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);
inline constexpr TColor clHighlightText = static_cast<TColor>(0x8000000E);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008);

// Resolves a colour value at the time of painting; `palette` serves system colours where the
// host has no table of its own.
QColor ResolveColour(TColor value, const QPalette& palette);

// The colour value of a plain colour: red + 256 * green + 65536 * blue.
TColor ColourValue(const QColor& colour);
