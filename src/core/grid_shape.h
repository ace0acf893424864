// The shape of the counts grid, defined once. Grid coordinates are (column, row): column 0 holds
// the labels and column h the counts of hour h (1 to 24); row 0 holds the headings, and the rows
// from kFirstSeriesRow on hold the series, one a row (day_series.h, which also counts the rows).
#pragma once

inline constexpr int kHours = 24;

inline constexpr int kLabelColumn = 0;
inline constexpr int kHeadingRow = 0;
inline constexpr int kFirstSeriesRow = 1;

inline constexpr int kGridColumns = kHours + 1;
