// Where a pasted text lands in the day's grid of 24 x 2 data cells: a day with the hours in rows
// is turned into the grid's hours, and a day in the grid's own layout fills it, headings skipped;
// any other text goes in from the current cell, and the cells that fall outside are counted.
// Counts written with thousands groups go in as their plain numbers.
#include "core/paste_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Given as columns, then rows, the order GridCell uses for positions too: columns 0 to 23 are
// hours 1 to 24, row 0 is cars and row 1 people.
constexpr GridCell kDayGrid{24, 2};

// "column,row=text" for each placed cell, in the placement's order.
template <typename Char>
std::vector<std::string> described(const PastePlacement<Char>& placement) {
    std::vector<std::string> cells;
    for (const auto& placed : placement.cells) {
        std::string text;
        for (const Char c : placed.text) text += static_cast<char>(c);
        cells.push_back(std::to_string(placed.cell.column) + ',' + std::to_string(placed.cell.row) +
                        '=' + text);
    }
    return cells;
}

// Hour h's row of a count sheet: its cars (100 + h) and people (h), with the hour before them
// when `numbered`.
std::string sheetRow(int hour, int series, bool numbered) {
    std::string row = numbered ? std::to_string(hour) + '\t' : "";
    row += std::to_string(100 + hour);
    if (series == 2) row += '\t' + std::to_string(hour);
    return row;
}

std::string sheet(int series, bool numbered, const std::string& heading = "",
                  const char* lineEnd = "\r\n") {
    std::string text = heading.empty() ? "" : heading + lineEnd;
    for (int hour = 1; hour <= 24; ++hour) text += sheetRow(hour, series, numbered) + lineEnd;
    return text;
}

// The cells a sheet of one or two series fills, from the grid's row `firstRow`.
std::vector<std::string> dayCells(int series, int firstRow) {
    std::vector<std::string> cells;
    for (int hour = 1; hour <= 24; ++hour) {
        cells.push_back(std::to_string(hour - 1) + ',' + std::to_string(firstRow) + '=' +
                        std::to_string(100 + hour));
        if (series == 2) {
            cells.push_back(std::to_string(hour - 1) + ",1=" + std::to_string(hour));
        }
    }
    return cells;
}

// The grid's own layout: the hours across, with the corner's text before them when `corner` is
// given and then a label before each series' counts (cars 100 + h, people h).
std::string gridLayout(const char* corner, int series, const char* lineEnd = "\r\n") {
    const auto row = [&](const char* label, int base) {
        std::string text = corner ? std::string(label) + '\t' : "";
        for (int hour = 1; hour <= 24; ++hour) {
            text += std::to_string(base + hour) + (hour < 24 ? "\t" : "");
        }
        return text + lineEnd;
    };
    std::string text = row(corner ? corner : "", 0);
    text += row("Cars", 100);
    if (series == 2) text += row("People", 0);
    return text;
}

// The cells a day in the grid's layout fills, row by row from the grid's row `firstRow`.
std::vector<std::string> gridRowCells(int series, int firstRow) {
    std::vector<std::string> cells;
    for (int s = 0; s < series; ++s) {
        for (int hour = 1; hour <= 24; ++hour) {
            cells.push_back(std::to_string(hour - 1) + ',' + std::to_string(firstRow + s) + '=' +
                            std::to_string((s == 0 ? 100 : 0) + hour));
        }
    }
    return cells;
}

// The cells of `rows` (row by row) placed as they stand from the grid's top left cell.
std::vector<std::string> asItStands(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> cells;
    for (std::size_t r = 0; r < rows.size() && r < 2; ++r) {
        for (std::size_t c = 0; c < rows[r].size() && c < 24; ++c) {
            cells.push_back(std::to_string(c) + ',' + std::to_string(r) + '=' + rows[r][c]);
        }
    }
    return cells;
}

std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> numbers;
    for (int n = from; n <= to; ++n) numbers.push_back(std::to_string(n));
    return numbers;
}

std::vector<std::string> labelled(const std::string& label, std::vector<std::string> cells) {
    cells.insert(cells.begin(), label);
    return cells;
}

std::vector<std::string> swapped(std::vector<std::string> cells, std::size_t a, std::size_t b) {
    std::swap(cells[a], cells[b]);
    return cells;
}

struct PlacementCase {
    const char* name;
    std::string text;
    GridCell current;
    std::vector<std::string> cells;
    std::size_t notPasted;
    bool turned;
    bool asGrid = false;
};

// GoogleTest finds this by argument lookup and shows the case's name in place of a dump of the
// struct's bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

// A block of these rows pasted on the top left cell, which goes in as it stands.
PlacementCase standingAsTheyAre(const char* name,
                                const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    std::size_t all = 0;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) text += (c > 0 ? "\t" : "") + row[c];
        text += "\r\n";
        all += row.size();
    }
    std::vector<std::string> cells = asItStands(rows);
    const std::size_t placed = cells.size();
    return {name, text, {0, 0}, std::move(cells), all - placed, false};
}

class PlacePastedTextTest : public ::testing::TestWithParam<PlacementCase> {};

// Each case as bytes and as UTF-16, the grid's own characters.
TEST_P(PlacePastedTextTest, PlacesTheCellsAndCountsTheRest) {
    const PlacementCase& c = GetParam();
    const auto narrow = placePastedText(std::string_view(c.text), c.current, kDayGrid);
    EXPECT_EQ(described(narrow), c.cells);
    EXPECT_EQ(narrow.notPasted, c.notPasted);
    EXPECT_EQ(narrow.turned, c.turned);
    EXPECT_EQ(narrow.asGrid, c.asGrid);

    const std::u16string wide(c.text.begin(), c.text.end());
    const auto utf16 = placePastedText(std::u16string_view(wide), c.current, kDayGrid);
    EXPECT_EQ(described(utf16), c.cells);
    EXPECT_EQ(utf16.notPasted, c.notPasted);
    EXPECT_EQ(utf16.asGrid, c.asGrid);
}

// A sheet with one hour's row cut short.
std::string raggedSheet(int hour) {
    std::string text = sheet(2, false);
    const std::string row = '\t' + std::to_string(hour) + "\r\n";
    text.replace(text.find(row), row.size(), "\r\n");
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PlacePastedTextTest,
    ::testing::Values(
        PlacementCase{"Day24x2AnywhereFillsBothRowsFromHour1",
                      sheet(2, false),
                      {9, 1},
                      dayCells(2, 0),
                      0,
                      true},
        PlacementCase{
            "Day24x2WithLineFeeds", sheet(2, false, "", "\n"), {0, 0}, dayCells(2, 0), 0, true},
        PlacementCase{"Day24x1IntoTheCarsRow", sheet(1, false), {17, 0}, dayCells(1, 0), 0, true},
        PlacementCase{"Day24x1IntoThePeopleRow", sheet(1, false), {3, 1}, dayCells(1, 1), 0, true},
        PlacementCase{
            "HeadingRowSkipped", sheet(2, false, "Cars\tPeople"), {5, 1}, dayCells(2, 0), 0, true},
        PlacementCase{"HourColumnSkipped", sheet(2, true), {0, 1}, dayCells(2, 0), 0, true},
        PlacementCase{"BothHeadingsSkipped",
                      sheet(2, true, "Hour\tCars\tPeople"),
                      {12, 0},
                      dayCells(2, 0),
                      0,
                      true},
        PlacementCase{"HourColumnAndOneSeries",
                      sheet(1, true, "Hour\tPeople"),
                      {20, 1},
                      dayCells(1, 1),
                      0,
                      true},
        PlacementCase{"EmptyHeadingCellsAreHeadings",
                      sheet(2, true, "\t\t"),
                      {0, 0},
                      dayCells(2, 0),
                      0,
                      true},
        // Not a day's shape: the cells from the current cell, 46 of 48 left out.
        PlacementCase{"RaggedAsItStands",
                      raggedSheet(7),
                      {0, 0},
                      {"0,0=101", "1,0=1", "0,1=102", "1,1=2"},
                      47 - 4,
                      false},
        PlacementCase{"RaggedFromItsFirstRow",
                      raggedSheet(1),
                      {0, 0},
                      {"0,0=101", "0,1=102", "1,1=2"},
                      47 - 3,
                      false},
        PlacementCase{"ThreeSeriesTooWide",
                      sheet(2, false, "", "\t9\n"),
                      {22, 0},
                      {"22,0=101", "23,0=1", "22,1=102", "23,1=2"},
                      72 - 4,
                      false},
        PlacementCase{"HoursOutOfOrderAreNoHeading",
                      "2\t5\t6\n1\t5\t6" + sheet(2, true).substr(sheet(2, true).find("\n3\t")),
                      {0, 0},
                      {"0,0=2", "1,0=5", "2,0=6", "0,1=1", "1,1=5", "2,1=6"},
                      72 - 6,
                      false},
        PlacementCase{"A25thRowOfNumbersIsNoHeading",
                      sheet(2, false, "0\t0"),
                      {0, 0},
                      {"0,0=0", "1,0=0", "0,1=101", "1,1=1"},
                      50 - 4,
                      false},
        PlacementCase{"23Rows",
                      sheet(2, false).substr(0, sheet(2, false).rfind("124\t")),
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
        PlacementCase{"Nothing", "", {6, 1}, {}, 0, false},
        // The grid's own layout, wherever it is pasted.
        PlacementCase{"GridLayoutWithItsCorner",
                      gridLayout("Hours", 2),
                      {9, 1},
                      gridRowCells(2, 0),
                      0,
                      false,
                      true},
        PlacementCase{"GridLayoutWithAnEmptyCorner",
                      gridLayout("", 2, "\n"),
                      {23, 0},
                      gridRowCells(2, 0),
                      0,
                      false,
                      true},
        PlacementCase{"GridLayoutWithoutCornerOrLabels",
                      gridLayout(nullptr, 2),
                      {4, 1},
                      gridRowCells(2, 0),
                      0,
                      false,
                      true},
        PlacementCase{"GridLayoutOneSeriesIntoTheCurrentRow",
                      gridLayout("Hours", 1),
                      {15, 1},
                      gridRowCells(1, 1),
                      0,
                      false,
                      true},
        // Shapes near it, which paste as they stand.
        standingAsTheyAre("HoursAboveOneRowWithoutLabels", {numbers(1, 24), numbers(101, 124)}),
        standingAsTheyAre("NumbersWhereTheLabelsGo",
                          {labelled("Hours", numbers(1, 24)), labelled("5", numbers(101, 124)),
                           labelled("7", numbers(1, 24))}),
        standingAsTheyAre("HoursOutOfOrder", {labelled("Hours", swapped(numbers(1, 24), 0, 1)),
                                              labelled("Cars", numbers(101, 124)),
                                              labelled("People", numbers(1, 24))}),
        standingAsTheyAre("ThreeSeriesRows",
                          {labelled("Hours", numbers(1, 24)), labelled("Cars", numbers(101, 124)),
                           labelled("People", numbers(1, 24)), labelled("Bikes", numbers(1, 24))}),
        standingAsTheyAre("ARowCutShort",
                          {labelled("Hours", numbers(1, 24)), labelled("Cars", numbers(101, 124)),
                           labelled("People", numbers(1, 23))})));

// The text in UTF-16, as the grid holds it; the tests' texts are UTF-8 of up to three bytes a
// character.
std::u16string utf16Of(const std::string& utf8) {
    std::u16string text;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
        const unsigned char lead = byte(at);
        if (lead < 0x80) {
            text += static_cast<char16_t>(lead);
            at += 1;
        } else if (lead < 0xE0) {
            text += static_cast<char16_t>(((lead & 0x1F) << 6) | (byte(at + 1) & 0x3F));
            at += 2;
        } else {
            text += static_cast<char16_t>(((lead & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) |
                                          (byte(at + 2) & 0x3F));
            at += 3;
        }
    }
    return text;
}

constexpr LocaleNumbers kEnglish{U',', U'.'};
constexpr LocaleNumbers kGerman{U'.', U','};
constexpr LocaleNumbers kFrench{U'\u202F', U','};
constexpr LocaleNumbers kSwiss{U'\u2019', U'.'};

struct GroupedCase {
    const char* name;
    std::string text;  // UTF-8
    LocaleNumbers locale;
    std::string written;  // what goes into the cell
};

void PrintTo(const GroupedCase& c, std::ostream* out) { *out << c.name; }

class GroupedCountTest : public ::testing::TestWithParam<GroupedCase> {};

// One cell pasted, alone and as the second cell of a row, as bytes and as UTF-16; and the
// value alone, as the cell editor pastes it.
TEST_P(GroupedCountTest, GoesInAsThePlainNumberOrAsItStands) {
    const GroupedCase& c = GetParam();
    const std::string ungrouped = ungroupedCount(std::string_view(c.text), c.locale);
    EXPECT_EQ(ungrouped.empty() ? c.text : ungrouped, c.written);
    for (const std::string& text : {c.text, "7\t" + c.text + "\r\n"}) {
        const auto narrow = placePastedText(std::string_view(text), {0, 1}, kDayGrid, c.locale);
        ASSERT_FALSE(narrow.cells.empty());
        EXPECT_EQ(narrow.cells.back().written(), c.written) << text;

        const std::u16string wide = utf16Of(text);
        const auto utf16 = placePastedText(std::u16string_view(wide), {0, 1}, kDayGrid, c.locale);
        ASSERT_FALSE(utf16.cells.empty());
        EXPECT_EQ(utf16.cells.back().written(), utf16Of(c.written)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Separators, GroupedCountTest,
    ::testing::Values(
        GroupedCase{"Comma", "1,180", kEnglish, "1180"},
        GroupedCase{"CommaThreeGroups", "12,345,678", kEnglish, "12345678"},
        GroupedCase{"Negative", "-2,388", kEnglish, "-2388"},
        GroupedCase{"Blank", "1 180", kEnglish, "1180"},
        GroupedCase{"NoBreakSpace", "1\u00A0180", kEnglish, "1180"},
        GroupedCase{"NarrowNoBreakSpace", "2\u202F388\u202F000", kEnglish, "2388000"},
        GroupedCase{"BeyondTheCountsStillUngrouped", "3,000,000,000", kEnglish, "3000000000"},
        GroupedCase{"GermanPoint", "1.180", kGerman, "1180"},
        GroupedCase{"GermanBlank", "1 180", kGerman, "1180"},
        GroupedCase{"FrenchNarrowNoBreakSpace", "1\u202F180", kFrench, "1180"},
        GroupedCase{"SwissApostrophe", "1\u2019180", kSwiss, "1180"},
        // As they stand: no groups of three, more than one separator, a decimal point.
        GroupedCase{"PointIsADecimalInEnglish", "1.180", kEnglish, "1.180"},
        GroupedCase{"CommaIsADecimalInGerman", "1,180", kGerman, "1,180"},
        GroupedCase{"OneDecimal", "1,5", kEnglish, "1,5"},
        GroupedCase{"TwoDecimals", "1,18", kEnglish, "1,18"},
        GroupedCase{"FourDigitsAfter", "1,1800", kEnglish, "1,1800"},
        GroupedCase{"IndianGroups", "12,34,567", kEnglish, "12,34,567"},
        GroupedCase{"FourDigitsBefore", "1234,567", kEnglish, "1234,567"},
        GroupedCase{"TwoSeparators", "1,180 000", kEnglish, "1,180 000"},
        GroupedCase{"LeadingZero", "0,180", kEnglish, "0,180"},
        GroupedCase{"NoFirstGroup", ",180", kEnglish, ",180"},
        GroupedCase{"TrailingSeparator", "1,180,", kEnglish, "1,180,"},
        GroupedCase{"BlankAround", " 1,180", kEnglish, " 1,180"},
        GroupedCase{"PlainCount", "1180", kEnglish, "1180"},
        GroupedCase{"Word", "n/a", kEnglish, "n/a"}));

// A day turned on its side or in the grid's layout, formatted by a spreadsheet, is still one;
// a first row of grouped counts is no heading.
TEST(GroupedCounts, FormattedDaysKeepTheirShape) {
    std::string turned = "Hour\tCars\tPeople\r\n";
    std::string grid = "Hours";
    std::string cars = "Cars";
    for (int hour = 1; hour <= 24; ++hour) {
        turned += std::to_string(hour) + "\t1," + std::to_string(100 + hour) + "\t" +
                  std::to_string(hour) + "\r\n";
        (grid += '\t') += std::to_string(hour);
        (cars += "\t2 ") += std::to_string(100 + hour);
    }
    const auto sheet = placePastedText(std::string_view(turned), {5, 0}, kDayGrid);
    ASSERT_TRUE(sheet.turned);
    ASSERT_EQ(sheet.cells.size(), 48u);
    EXPECT_EQ(sheet.cells[0].written(), "1101");
    EXPECT_EQ(sheet.cells[47].written(), "24");

    const std::string layout = grid + "\n" + cars + "\n";
    const auto copied = placePastedText(std::string_view(layout), {5, 1}, kDayGrid);
    ASSERT_TRUE(copied.asGrid);
    ASSERT_EQ(copied.cells.size(), 24u);
    EXPECT_EQ(copied.cells[23].cell, (GridCell{23, 1}));
    EXPECT_EQ(copied.cells[23].written(), "2124");

    // 25 rows whose first holds counts: no heading, so no day, and 2 x 2 cells go in.
    const std::string notADay = "1,180\t2,388\r\n" + turned.substr(turned.find('\n') + 1);
    const auto asItStands = placePastedText(std::string_view(notADay), {22, 0}, kDayGrid);
    EXPECT_FALSE(asItStands.turned);
    ASSERT_EQ(asItStands.cells.size(), 4u);
    EXPECT_EQ(asItStands.cells[1].written(), "2388");
}

TEST(NotPastedText, SaysHowManyValues) {
    EXPECT_EQ(notPastedText(1), "1 value was not pasted: it falls outside the grid.");
    EXPECT_EQ(notPastedText(44), "44 values were not pasted: they fall outside the grid.");
    EXPECT_EQ(notPastedText(12345), "12,345 values were not pasted: they fall outside the grid.");
}

}  // namespace
