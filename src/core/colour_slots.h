// A colour value, and the program's five slots of them: 1 the grid, 2 cars, 3 people (ColourSlot
// names them, day_series.h); 4 and 5 are only copied along.
#pragma once

#include <cstdint>

#include "core/day_series.h"
#include "core/one_based.h"

// A colour value: 0..16777215 plain (red in the lowest byte), negative a system colour named by
// its lowest byte, 16777216 and up their lowest 24 bits.
using ColourCode = std::int32_t;

inline constexpr int kColourSlots = 5;

class ColourSlots : public OneBased<ColourCode, kColourSlots> {
public:
    using OneBased::operator[];
    ColourCode& operator[](ColourSlot slot) { return (*this)[static_cast<int>(slot)]; }
    const ColourCode& operator[](ColourSlot slot) const { return (*this)[static_cast<int>(slot)]; }
};
