// Where a pasted text lands in the day's grid of 24 x 2 data cells: a day with the hours in rows
// is turned into the grid's hours, headings skipped; any other text goes in from the current
// cell, and the cells that fall outside are counted.
#include "core/paste_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Given as columns, then rows, the order GridCell uses for positions too: columns 0 to 23 are
// hours 1 to 24, row 0 is cars and row 1 people.
constexpr GridCell kDayGrid{24, 2};

// "column,row=text" for each placed cell, in the placement's order.
template <typename Char>
std::vector<std::string> Described(const PastePlacement<Char>& placement) {
    std::vector<std::string> cells;
    for (const auto& placed : placement.cells) {
        std::string text;
        // Narrowing a UTF-16 unit to char loses nothing here because the cases hold only ASCII; a
        // case with other characters would need a real conversion.
        for (const Char c : placed.text) text += static_cast<char>(c);
        cells.push_back(std::to_string(placed.cell.column) + ',' + std::to_string(placed.cell.row) +
                        '=' + text);
    }
    return cells;
}

// Hour h's row of a count sheet: its cars (100 + h) and people (h), with the hour before them
// when `numbered`.
std::string SheetRow(int hour, int series, bool numbered) {
    std::string row = numbered ? std::to_string(hour) + '\t' : "";
    // Cars run from 101 to 124 and people from 1 to 24, so a value that lands in the wrong row or
    // hour shows up in the comparison. Hour 7 with both series and its number gives "7\t107\t7".
    row += std::to_string(100 + hour);
    if (series == 2) row += '\t' + std::to_string(hour);
    return row;
}

// An empty heading means no heading row at all, not a blank one. `lineEnd` closes every row, the
// last included, and may carry more than a line break: "\t9\n" gives each row a third value.
std::string Sheet(int series, bool numbered, const std::string& heading = "",
                  const char* lineEnd = "\r\n") {
    std::string text = heading.empty() ? "" : heading + lineEnd;
    for (int hour = 1; hour <= 24; ++hour) text += SheetRow(hour, series, numbered) + lineEnd;
    return text;
}

// The cells a sheet of one or two series fills, from the grid's row `firstRow`.
std::vector<std::string> DayCells(int series, int firstRow) {
    std::vector<std::string> cells;
    for (int hour = 1; hour <= 24; ++hour) {
        // Hour by hour, cars before people, since the expected cells are compared in order: two
        // series from row 0 start "0,0=101", "0,1=1", "1,0=102".
        cells.push_back(std::to_string(hour - 1) + ',' + std::to_string(firstRow) + '=' +
                        std::to_string(100 + hour));
        // People always go to row 1 here, so a call with two series has to pass 0 as `firstRow`;
        // only a single series can start in row 1.
        if (series == 2) {
            cells.push_back(std::to_string(hour - 1) + ",1=" + std::to_string(hour));
        }
    }
    return cells;
}

struct PlacementCase {
    const char* name;
    std::string text;
    // Column, then row. For a turned day the column makes no difference, and the row counts only
    // when the sheet has one series.
    GridCell current;
    std::vector<std::string> cells;
    // Counts values, not rows: the values in the text less those listed in `cells`.
    std::size_t notPasted;
    bool turned;
};

// GoogleTest finds this by argument lookup and shows the case's name in place of a dump of the
// struct's bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class PlacePastedTextTest : public ::testing::TestWithParam<PlacementCase> {};

// Each case as bytes and as UTF-16, the grid's own characters.
TEST_P(PlacePastedTextTest, PlacesTheCellsAndCountsTheRest) {
    const PlacementCase& c = GetParam();
    const auto narrow = PlacePastedText(std::string_view(c.text), c.current, kDayGrid);
    EXPECT_EQ(Described(narrow), c.cells);
    EXPECT_EQ(narrow.notPasted, c.notPasted);
    EXPECT_EQ(narrow.turned, c.turned);

    // Widens byte by byte, which is right only for ASCII. The string has its own variable so that
    // the view passed below stays valid while the placed cells are read.
    const std::u16string wide(c.text.begin(), c.text.end());
    const auto utf16 = PlacePastedText(std::u16string_view(wide), c.current, kDayGrid);
    EXPECT_EQ(Described(utf16), c.cells);
    EXPECT_EQ(utf16.notPasted, c.notPasted);
}

// A sheet with one hour's row cut short.
std::string RaggedSheet(int hour) {
    std::string text = Sheet(2, false);
    // The tab in front and the line end behind make the match exact: for hour 7, "\t7\r\n" is not
    // found in "\t17\r\n". Replacing it turns "107\t7" into "107" and leaves 47 values in the
    // sheet. An hour outside 1 to 24 would not be found, and replace would throw.
    const std::string row = '\t' + std::to_string(hour) + "\r\n";
    text.replace(text.find(row), row.size(), "\r\n");
    return text;
}

// The untuned counts are values in the text less values that fit. Three series make 24 x 3 = 72;
// from column 22 two columns and two rows remain, so 4 fit and 68 are left out. A numeric row
// above the 24 hours makes 25 x 2 = 50, and dropping hour 24 leaves 46. In the ragged sheet cut at
// hour 1, the missing value yields no cell at "1,0" and is not counted. Searching for "\n3\t"
// keeps the line break that joins the swapped hours 2 and 1 to the rest.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PlacePastedTextTest,
    ::testing::Values(
        PlacementCase{"Day24x2AnywhereFillsBothRowsFromHour1",
                      Sheet(2, false),
                      {9, 1},
                      DayCells(2, 0),
                      0,
                      true},
        PlacementCase{
            "Day24x2WithLineFeeds", Sheet(2, false, "", "\n"), {0, 0}, DayCells(2, 0), 0, true},
        PlacementCase{"Day24x1IntoTheCarsRow", Sheet(1, false), {17, 0}, DayCells(1, 0), 0, true},
        PlacementCase{"Day24x1IntoThePeopleRow", Sheet(1, false), {3, 1}, DayCells(1, 1), 0, true},
        PlacementCase{
            "HeadingRowSkipped", Sheet(2, false, "Cars\tPeople"), {5, 1}, DayCells(2, 0), 0, true},
        PlacementCase{"HourColumnSkipped", Sheet(2, true), {0, 1}, DayCells(2, 0), 0, true},
        PlacementCase{"BothHeadingsSkipped",
                      Sheet(2, true, "Hour\tCars\tPeople"),
                      {12, 0},
                      DayCells(2, 0),
                      0,
                      true},
        PlacementCase{"HourColumnAndOneSeries",
                      Sheet(1, true, "Hour\tPeople"),
                      {20, 1},
                      DayCells(1, 1),
                      0,
                      true},
        PlacementCase{"EmptyHeadingCellsAreHeadings",
                      Sheet(2, true, "\t\t"),
                      {0, 0},
                      DayCells(2, 0),
                      0,
                      true},
        // Not a day's shape: the cells from the current cell, 46 of 48 left out.
        PlacementCase{"RaggedAsItStands",
                      RaggedSheet(7),
                      {0, 0},
                      {"0,0=101", "1,0=1", "0,1=102", "1,1=2"},
                      47 - 4,
                      false},
        PlacementCase{"RaggedFromItsFirstRow",
                      RaggedSheet(1),
                      {0, 0},
                      {"0,0=101", "0,1=102", "1,1=2"},
                      47 - 3,
                      false},
        PlacementCase{"ThreeSeriesTooWide",
                      Sheet(2, false, "", "\t9\n"),
                      {22, 0},
                      {"22,0=101", "23,0=1", "22,1=102", "23,1=2"},
                      72 - 4,
                      false},
        PlacementCase{"HoursOutOfOrderAreNoHeading",
                      "2\t5\t6\n1\t5\t6" + Sheet(2, true).substr(Sheet(2, true).find("\n3\t")),
                      {0, 0},
                      {"0,0=2", "1,0=5", "2,0=6", "0,1=1", "1,1=5", "2,1=6"},
                      72 - 6,
                      false},
        PlacementCase{"A25thRowOfNumbersIsNoHeading",
                      Sheet(2, false, "0\t0"),
                      {0, 0},
                      {"0,0=0", "1,0=0", "0,1=101", "1,1=1"},
                      50 - 4,
                      false},
        PlacementCase{"23Rows",
                      Sheet(2, false).substr(0, Sheet(2, false).rfind("124\t")),
                      {23, 1},
                      {"23,1=101"},
                      46 - 1,
                      false},
        PlacementCase{"OverflowRightAndDown",
                      "a\tb\tc\nd\te\tf\ng",
                      {22, 0},
                      {"22,0=a", "23,0=b", "22,1=d", "23,1=e"},
                      3,
                      false},
        PlacementCase{
            "FitsWhole", "a\tb\nc\td\n", {3, 0}, {"3,0=a", "4,0=b", "3,1=c", "4,1=d"}, 0, false},
        PlacementCase{"OneValue", "250\r\n", {6, 1}, {"6,1=250"}, 0, false},
        PlacementCase{"Nothing", "", {6, 1}, {}, 0, false}));

TEST(NotPastedText, SaysHowManyValues) {
    // One value changes the noun, both verbs and the pronoun, so the singular is a sentence of its
    // own.
    EXPECT_EQ(NotPastedText(1), "1 value was not pasted: it falls outside the grid.");
    EXPECT_EQ(NotPastedText(44), "44 values were not pasted: they fall outside the grid.");
    // From a thousand up the count is grouped with commas.
    EXPECT_EQ(NotPastedText(12345), "12,345 values were not pasted: they fall outside the grid.");
}

}  // namespace
