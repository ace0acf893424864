// Where the cells of a tab-separated text pasted into a grid of data cells go, by the text's
// shape, and what goes into them. Most texts go in as they stand, from the current cell
// rightwards and downwards, and what falls outside the grid is left out. Two shapes of a whole
// day are recognised wherever they are pasted:
//  - A block shaped like the grid turned on its side (as many rows as the grid has columns, up to
//    as many columns as it has rows) is turned back: a day copied from a count sheet has the
//    hours in rows and the series side by side, while the grid has the hours in columns. Such a
//    block fills the grid's columns from the first, whatever the current column; with fewer
//    columns than the grid has rows, it fills the rows from the current one. One heading row
//    above it (a row holding no number) and one heading column numbering its rows 1, 2, 3 ... in
//    order are recognised and skipped.
//  - A block in the grid's own layout, as a spreadsheet that holds the grid copies it back: a
//    heading row numbering the columns 1, 2, 3 ... in order, then a row for each series. With a
//    corner cell before the numbers (a text that is no number, such as "Hours") every series row
//    begins with its label (no number either), and up to as many series rows as the grid has
//    rows may follow; without one, exactly as many as it has rows. Headings and labels are
//    skipped, and the series fill the grid's columns from the first (fewer series fill the rows
//    from the current one).
// A cell whose text is a whole number written with thousands groups, as spreadsheets format
// counts ("1,180"), goes in as the plain number ("1180"); any other text goes in as it stands.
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

// How the user's locale writes numbers, as the window's layer reads it: its own thousands
// separator (U'.' in German, U'\u202F' in French) and its decimal point. A comma, a blank, a
// no-break space and a narrow no-break space separate thousands in every locale, the locale's
// own separator too; the locale's decimal point never does ("1,180" is a real in German).
struct LocaleNumbers {
    char32_t groupSeparator = U',';
    char32_t decimalPoint = U'.';
};

template <typename Char>
struct PlacedText {
    GridCell cell;
    std::basic_string_view<Char> text;  // a view into the pasted text
    // The plain number of a count written with thousands groups ("1180" for "1,180"); empty for
    // any other text.
    std::basic_string<Char> ungrouped;

    // What goes into the cell: the plain number of a grouped count, else the text as it stands.
    std::basic_string_view<Char> written() const {
        return ungrouped.empty() ? text : std::basic_string_view<Char>(ungrouped);
    }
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
    // Whether the text was a block in the grid's own layout.
    bool asGrid = false;
};

// Only the part of a long text that lands in the grid is split into cells; the rest is looked
// through for its tabs and line ends alone.
template <typename Char>
PastePlacement<Char> placePastedText(std::basic_string_view<Char> text, GridCell current,
                                     GridCell size, const LocaleNumbers& numbers = {});

extern template PastePlacement<char> placePastedText(std::string_view, GridCell, GridCell,
                                                     const LocaleNumbers&);
extern template PastePlacement<char16_t> placePastedText(std::u16string_view, GridCell, GridCell,
                                                         const LocaleNumbers&);

// The plain number of a whole number written with thousands groups ("1180" for "1,180", with
// the separators of `numbers`), or the empty text for any other text. A single value pasted into
// an open cell editor goes in so, as a pasted cell does.
template <typename Char>
std::basic_string<Char> ungroupedCount(std::basic_string_view<Char> text,
                                       const LocaleNumbers& numbers = {});

extern template std::string ungroupedCount(std::string_view, const LocaleNumbers&);
extern template std::u16string ungroupedCount(std::u16string_view, const LocaleNumbers&);

// What the notice of a paste says when cells of the text fell outside the grid.
std::string notPastedText(std::size_t count);
// The same as a marked text (translatable.h): for one value, or with the place of the count.
std::string_view notPastedMarkedText(std::size_t count);
