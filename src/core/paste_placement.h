// Where the cells of a tab-separated text pasted into a grid of data cells go, by the text's
// shape. Most texts go in as they stand, from the current cell rightwards and downwards, and
// what falls outside the grid is left out. A block shaped like the grid turned on its side (as
// many rows as the grid has columns, up to as many columns as it has rows) is turned back: a day
// copied from a count sheet has the hours in rows and the series side by side, while the grid has
// the hours in columns. Such a block fills the grid's columns from the first, whatever the
// current column; with fewer columns than the grid has rows, it fills the rows from the current
// one. One heading row above it (a row holding no number) and one heading column numbering its
// rows 1, 2, 3 ... in order are recognised and skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A data cell, or the grid's size in data cells, counted from 0 at the top left data cell.
struct GridCell {
    int column = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

template <typename Char>
struct PlacedText {
    GridCell cell;
    std::basic_string_view<Char> text;  // a view into the pasted text
    bool operator==(const PlacedText&) const = default;
};

template <typename Char>
struct PastePlacement {
    // The cells that land in the grid, each once, in the text's order.
    std::vector<PlacedText<Char>> cells;
    // The text's cells that fall outside the grid (recognised headings are not among them).
    std::size_t notPasted = 0;
    // Whether the text was a block turned on its side.
    bool turned = false;
};

// Only the part of a long text that lands in the grid is split into cells; the rest is looked
// through for its tabs and line ends alone.
template <typename Char>
PastePlacement<Char> PlacePastedText(std::basic_string_view<Char> text, GridCell current,
                                     GridCell size);

extern template PastePlacement<char> PlacePastedText(std::string_view, GridCell, GridCell);
extern template PastePlacement<char16_t> PlacePastedText(std::u16string_view, GridCell, GridCell);

// What the notice of a paste says when cells of the text fell outside the grid.
std::string NotPastedText(std::size_t count);
