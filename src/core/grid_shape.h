// The shape of the counts grid, defined once. Grid coordinates are (column, row): column 0 holds
// the labels and column h the counts of hour h (1 to 24); row 0 holds the headings, row 1 the cars
// and row 2 the people.
#pragma once

inline constexpr int kHours = 24;

inline constexpr int kLabelColumn = 0;
inline constexpr int kHeadingRow = 0;
inline constexpr int kCarsRow = 1;
inline constexpr int kPeopleRow = 2;

inline constexpr int kGridColumns = kHours + 1;
inline constexpr int kGridRows = 3;
