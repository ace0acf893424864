// The hourly counts table: for each hour 1 to 24 a car count and a people count, signed 32-bit,
// any value allowed (negative counts arrive from files and are kept as they are).
#pragma once

#include <cstdint>

#include "core/grid_shape.h"
#include "core/one_based.h"

struct HourEntry {
    std::int32_t people = 0;
    std::int32_t cars = 0;
    bool operator==(const HourEntry&) const = default;
};

// The hourly counts table, indexed by hour.
using HourTable = OneBased<HourEntry, kHours>;
