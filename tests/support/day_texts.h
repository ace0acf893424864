// A day document set up and read as the core's tests need it, by its cells: a text written as the
// program's own rewrite writes one, and the counts in the order of the simulation file's lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/day_document.h"

inline void writeText(DayDocument& day, CellId cell, std::string text) {
    day.change(ChangeKind::Rewrite, {{cell, std::move(text)}});
}

// The 48 counts, hour by hour, cars then people.
inline std::vector<int> countsInFileOrder(const HourTable& table) {
    std::vector<int> counts;
    for (int h = 1; h <= kHours; ++h) {
        for (const Series& series : kDaySeries) counts.push_back(table[h].*series.count);
    }
    return counts;
}
