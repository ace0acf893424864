// The counts table, the grid check and the error report, on a day document alone.
#include "core/grid_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/counts_table.h"
#include "core/error_report.h"
#include "core/failure_codes.h"
#include "core/host_files.h"
#include "core/simulation_files.h"
#include "day_texts.h"
#include "temp_folder.h"

namespace {

// The reports of the grid check: a real cut to a whole number (error bits 5), and a text that is
// no number at all (17).
const std::string kReport5 = "\n\rReal Found (Converted).\n\rInteger Expected!";
const std::string kReport17 = "\n\rLetter Found!\n\rInteger Expected!";

// The cells the program writes into the day, in order, while `recording` is set.
class RecordingObserver : public DayDocument::Observer {
public:
    void textChanged(CellId) override {}
    void textsWritten(const std::vector<CellId>& cells) override {
        if (recording) written.insert(written.end(), cells.begin(), cells.end());
    }
    void refusalChanged(CellId) override {}
    bool recording = false;
    std::vector<CellId> written;
};

constexpr CellId cars(int hour) { return {hour, SeriesId::Cars}; }
constexpr CellId people(int hour) { return {hour, SeriesId::People}; }

// Both halves of the check, as a click runs them; the first half's result.
CheckResult check(DayDocument& day) {
    const CheckResult checked = readGrid(day);
    showCheckedGrid(day, checked.refused);
    return checked;
}

class GridCheck : public ::testing::Test {
protected:
    // Every data cell holds "0" and every count an old value, so that kept counts show.
    void SetUp() override {
        for (int h = 1; h <= 24; ++h) {
            day.table[h] = {99, 99};
            writeText(day, cars(h), "0");
            writeText(day, people(h), "0");
        }
    }
    DayDocument day;
};

struct CellCase {
    // Blanks before a number are allowed, but one after it makes "5 " a real. "$", "x" and "0x"
    // start hexadecimal, and "$FFFFFFFF" fills all 32 bits and so means -1.
    const char* text;
    std::int32_t count;
    // 0 for a whole number or an empty cell, 5 for a real that was converted, 17 for a text that
    // gave no count. Reals lose their fraction towards zero, so "-2.7" gives -2. The range is
    // judged after that: "2147483647.5" still fits, while "2147483648" gives 17 although it is all
    // digits.
    std::int32_t flags;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class OneCell : public GridCheck, public ::testing::WithParamInterface<CellCase> {};

TEST_P(OneCell, LeavesCountFlagsAndRewrittenCell) {
    const CellCase c = GetParam();
    writeText(day, cars(3), c.text);

    const CheckResult checked = check(day);

    EXPECT_EQ(day.table[3].cars, c.count);
    EXPECT_EQ(day.errorFlags, c.flags);
    EXPECT_EQ(checked.errorFlags, c.flags);
    EXPECT_EQ(day.text(cars(3)), std::to_string(c.count));
    EXPECT_EQ(day.table[3].people, 0);
    // Only a cell that keeps its old count is marked refused.
    EXPECT_EQ(day.refused(),
              c.flags == kLetterInCell ? CellMarks().set(cellIndex(cars(3))) : CellMarks());
    EXPECT_EQ(errorReportText(checked.errorFlags), c.flags == 0               ? ""
                                                   : c.flags == kLetterInCell ? kReport17
                                                                              : kReport5);
}

// A failed cell keeps its old count (99).
INSTANTIATE_TEST_SUITE_P(
    CellTexts, OneCell,
    ::testing::Values(CellCase{"", 0, 0}, CellCase{"12", 12, 0}, CellCase{"  12", 12, 0},
                      CellCase{"+12", 12, 0}, CellCase{"007", 7, 0}, CellCase{"-5", -5, 0},
                      CellCase{"$1F", 31, 0}, CellCase{"x1F", 31, 0}, CellCase{"0x1F", 31, 0},
                      CellCase{"$FFFFFFFF", -1, 0}, CellCase{"2147483647", INT_MAX, 0},
                      CellCase{"-2147483648", INT_MIN, 0}, CellCase{"   ", 99, 17},
                      CellCase{"5 ", 5, 5}, CellCase{"12.7", 12, 5}, CellCase{" 12.7 ", 12, 5},
                      CellCase{"-2.7", -2, 5}, CellCase{"-0.4", 0, 5}, CellCase{".", 0, 5},
                      CellCase{"5.", 5, 5}, CellCase{"1e3", 1000, 5}, CellCase{"2.5e-5", 0, 5},
                      CellCase{"1e-5", 0, 5}, CellCase{"2147483647.5", INT_MAX, 5},
                      CellCase{"1.5E20", 99, 17}, CellCase{"1E20", 99, 17},
                      CellCase{"3000000000", 99, 17}, CellCase{"2147483648", 99, 17},
                      CellCase{"1E400", 99, 17}, CellCase{"abc", 99, 17}, CellCase{"1,5", 99, 17},
                      CellCase{"12a", 99, 17}, CellCase{"-$10", 99, 17}, CellCase{"\t5", 99, 17}));

TEST_F(GridCheck, RealThenLetterEndsWith17AndStillConvertsTheReal) {
    writeText(day, cars(1), "2.5");
    writeText(day, cars(2), "abc");
    EXPECT_EQ(check(day).errorFlags, kLetterInCell);
    EXPECT_EQ(day.errorFlags, kLetterInCell);
    EXPECT_EQ(day.table[1].cars, 2);
    EXPECT_EQ(day.table[2].cars, 99);
}

TEST_F(GridCheck, LetterThenRealStays17) {
    writeText(day, people(1), "abc");
    writeText(day, cars(2), "2.5");
    EXPECT_EQ(check(day).errorFlags, kLetterInCell);
    EXPECT_EQ(day.table[2].cars, 2);
}

TEST_F(GridCheck, EachCellIsJudgedAlone) {
    writeText(day, cars(3), "2.5");
    writeText(day, people(3), "$10");
    writeText(day, cars(7), "");
    writeText(day, people(7), "$10");
    check(day);
    EXPECT_EQ(day.table[3].cars, 2);
    EXPECT_EQ(day.table[3].people, 16);
    EXPECT_EQ(day.table[7].cars, 0);
    EXPECT_EQ(day.table[7].people, 16);
    EXPECT_EQ(day.errorFlags, kRealConverted);
}

// The first half reads all 48 cells into the counts and bits and leaves the texts as typed, so
// that the grid shows them while the report is open; the second half rewrites them.
TEST_F(GridCheck, TheFirstHalfReadsTheSecondRewrites) {
    writeText(day, cars(1), "x");
    writeText(day, people(24), "1.9");
    const CheckResult checked = readGrid(day);
    EXPECT_EQ(checked.errorFlags, kLetterInCell);
    EXPECT_EQ(day.errorFlags, kLetterInCell);
    EXPECT_EQ(day.table[24].people, 1);
    EXPECT_EQ(day.table[1].cars, 99);
    EXPECT_EQ(day.text(cars(1)), "x");
    EXPECT_EQ(day.text(people(24)), "1.9");
    EXPECT_TRUE(day.refused().none());

    showCheckedGrid(day, checked.refused);
    EXPECT_EQ(day.text(cars(1)), "99");
    EXPECT_EQ(day.text(people(24)), "1");
    EXPECT_EQ(day.refused(), CellMarks().set(cellIndex(cars(1))));
    // Now the texts read as the counts.
    const CheckResult again = checkTexts(day.texts(), day.table);
    EXPECT_EQ(again.table, day.table);
    EXPECT_EQ(again.errorFlags, 0);
}

TEST_F(GridCheck, SecondCheckWithoutTypingFindsTheGridClean) {
    writeText(day, cars(5), "7.5");
    ASSERT_EQ(check(day).errorFlags, kRealConverted);
    EXPECT_EQ(check(day).errorFlags, 0);
    EXPECT_EQ(day.errorFlags, 0);
    EXPECT_EQ(day.table[5].cars, 7);
}

TEST_F(GridCheck, AllEmptyCellsBecomeZeroWithoutReport) {
    for (int h = 1; h <= 24; ++h) {
        writeText(day, cars(h), "");
        writeText(day, people(h), "");
    }
    EXPECT_EQ(check(day).errorFlags, 0);
    EXPECT_EQ(day.errorFlags, 0);
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(day.table[h].cars, 0);
        EXPECT_EQ(day.text(people(h)), "0");
    }
}

TEST(CountsTable, ShowTableWritesEveryDataCellInHourOrder) {
    DayDocument day;
    RecordingObserver writes;
    day.setObserver(&writes);
    day.table[3].cars = -5;
    day.table[24].people = INT_MIN;
    writes.recording = true;
    showTable(day, ChangeKind::Rewrite);
    ASSERT_EQ(writes.written.size(), 48u);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(writes.written[static_cast<std::size_t>(i)],
                  (CellId{i / 2 + 1, i % 2 == 0 ? SeriesId::Cars : SeriesId::People}));
    }
    EXPECT_EQ(day.text(cars(3)), "-5");
    EXPECT_EQ(day.text(people(24)), "-2147483648");
}

TEST(CountsTable, ClearTableZeroesCountsAndCells) {
    DayDocument day;
    writeText(day, cars(4), "typed");
    day.table[4].cars = 8;
    day.table[9].people = -1;
    day.markRefused(CellMarks().set(cellIndex(people(2))));
    clearTable(day);
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(day.table[h].cars, 0);
        EXPECT_EQ(day.table[h].people, 0);
        EXPECT_EQ(day.text(cars(h)), "0");
        EXPECT_EQ(day.text(people(h)), "0");
    }
    EXPECT_TRUE(day.refused().none());
}

TEST(CountsTable, FillBlankCellsFillsOnlyEmptyTexts) {
    DayDocument day;
    RecordingObserver writes;
    day.setObserver(&writes);
    day.table[5].cars = 3;
    writeText(day, cars(6), " ");
    writeText(day, people(7), "x");
    fillBlankCellsIn(day);
    EXPECT_EQ(day.text(people(5)), "0");
    EXPECT_EQ(day.text(cars(6)), " ");
    EXPECT_EQ(day.text(people(7)), "x");
    EXPECT_EQ(day.table[5].cars, 3);

    writes.recording = true;
    fillBlankCellsIn(day);
    EXPECT_TRUE(writes.written.empty());
}

// The check is a function of the texts and the counts before: it reads and changes nothing else,
// and reading the same texts again gives the same counts and bits.
TEST(CheckTexts, IsAFunctionOfTheTextsAndThePreviousCounts) {
    DayCellTexts texts;
    texts[cellIndex({1, SeriesId::Cars})] = "12.7";
    texts[cellIndex({2, SeriesId::People})] = "abc";
    texts[cellIndex({24, SeriesId::People})] = "$10";
    HourTable previous;
    previous[2].people = 44;
    previous[3].cars = 8;
    const CheckResult first = checkTexts(texts, previous);
    EXPECT_EQ(first.errorFlags, kLetterInCell);
    EXPECT_EQ(first.table[1].cars, 12);
    EXPECT_EQ(first.table[2].people, 44);
    EXPECT_EQ(first.table[3].cars, 0);
    EXPECT_EQ(first.table[24].people, 16);
    EXPECT_EQ(first.refused, CellMarks().set(cellIndex({2, SeriesId::People})));
    const CheckResult again = checkTexts(texts, previous);
    EXPECT_EQ(again.table, first.table);
    EXPECT_EQ(again.errorFlags, first.errorFlags);
    EXPECT_EQ(previous[3].cars, 8);
}

// A word pasted over hour 3's cars, whose count was 575, and checked: the cell shows 575 again
// and is marked, as long as it shows the count kept in place of the word.
class RefusedMark : public InTempFolder {
protected:
    void SetUp() override {
        InTempFolder::SetUp();
        day.table[3].cars = 575;
        showTable(day, ChangeKind::Load);
        day.change(ChangeKind::Paste, {{kCell, "n/a"}, {kOther, "40"}});
        check(day);
        ASSERT_EQ(day.text(kCell), "575");
        ASSERT_EQ(day.refused(), CellMarks().set(cellIndex(kCell)));
    }

public:
    void type(CellId cell, const std::string& text) {
        day.change(ChangeKind::Typing, {{cell, text}});
    }
    // A Load of a day of 48 counts of 575, so that no cell's text changes by it, as the window
    // runs it: the grid shows the counts after it unless it failed.
    void load() {
        std::ofstream(pathOf("day.Sim"), std::ios::binary) << [] {
            std::string lines;
            for (int line = 0; line < kCellCount; ++line) lines += "575\r\n";
            return lines;
        }();
        const DayFileResult result = loadDay(systemHostFiles(), pathOf("day.Sim"), day);
        ASSERT_FALSE(result.failure.has_value());
        showTable(day, ChangeKind::Load);
    }
    // A Load whose dialog was cancelled: the grid shows the counts as they are.
    void loadCancelled() { showTable(day, ChangeKind::Load); }

    static constexpr CellId kCell{3, SeriesId::Cars};
    static constexpr CellId kOther{4, SeriesId::Cars};
    DayDocument day;
};

struct MarkCase {
    const char* name;
    std::function<void(RefusedMark&)> act;
    bool stays;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class MarkLasts : public RefusedMark, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkLasts, UntilTheCellsTextChangesOrTheDayIsNew) {
    GetParam().act(*this);
    EXPECT_EQ(day.refused(kCell), GetParam().stays);
    EXPECT_FALSE(day.refused(kOther));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MarkLasts,
    ::testing::Values(
        MarkCase{"AnotherCheckReadsTheKeptCount", [](RefusedMark& t) { check(t.day); }, true},
        MarkCase{"PrintPreparesTheGrid",
                 [](RefusedMark& t) {
                     fillBlankCellsIn(t.day);
                     check(t.day);
                 },
                 true},
        MarkCase{"EditorOpenedAndLeft", [](RefusedMark& t) { t.type(RefusedMark::kCell, "575"); },
                 true},
        MarkCase{"AnotherCellTyped", [](RefusedMark& t) { t.type(RefusedMark::kOther, "41"); },
                 true},
        MarkCase{"LoadCancelled", [](RefusedMark& t) { t.loadCancelled(); }, true},
        MarkCase{"LoadRefusedByThePendingWarning", [](RefusedMark& t) { t.load(); }, true},
        MarkCase{"TypedOver", [](RefusedMark& t) { t.type(RefusedMark::kCell, "5"); }, false},
        MarkCase{"TypedOverAndChecked",
                 [](RefusedMark& t) {
                     t.type(RefusedMark::kCell, "580");
                     check(t.day);
                 },
                 false},
        MarkCase{"PastedOver",
                 [](RefusedMark& t) {
                     t.day.change(ChangeKind::Paste, {{RefusedMark::kCell, "12"}});
                 },
                 false},
        MarkCase{"Cleared", [](RefusedMark& t) { clearTable(t.day); }, false},
        MarkCase{"AFileLoadedOnceTheGridIsClean",
                 [](RefusedMark& t) {
                     check(t.day);
                     t.load();
                 },
                 false}));

// Refused again, the cell is marked again; what it says names the count kept.
TEST_F(RefusedMark, ComesBackWithTheNextRefusalAndNamesTheKeptCount) {
    type(kCell, "   ");
    EXPECT_FALSE(day.refused(kCell));
    check(day);
    EXPECT_TRUE(day.refused(kCell));
    EXPECT_EQ(refusedCellText(day.table[3].cars), "Not a whole number: the count 575 is kept");
    EXPECT_EQ(refusedCellText(-2147483647 - 1),
              "Not a whole number: the count -2147483648 is kept");
}

struct ReportCase {
    std::int32_t bits;
    const char* text;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.bits; }

class ReportText : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportText, IsExactBytesHighestBitFirst) {
    EXPECT_EQ(errorReportText(GetParam().bits), GetParam().text);
}

// The lines come in the order 16, 8, 4, 2, 1, so 5 gives the real's line and then the integer's.
// 100 has only the 4 of these bits set and still gives all five lines, which fits taking each
// value off while it is not larger than what is left: 100, 84, 76, 72, 70. Zero and negative
// values give an empty text, and it is still shown.
INSTANTIATE_TEST_SUITE_P(
    Bits, ReportText,
    ::testing::Values(
        ReportCase{17, "\n\rLetter Found!\n\rInteger Expected!"},
        ReportCase{5, "\n\rReal Found (Converted).\n\rInteger Expected!"},
        ReportCase{2, "\n\rFile Error"}, ReportCase{8, "\n\rData not saved."},
        ReportCase{3, "\n\rFile Error\n\rInteger Expected!"},
        ReportCase{31,
                   "\n\rLetter Found!\n\rData not saved.\n\rReal Found (Converted).\n\rFile "
                   "Error\n\rInteger Expected!"},
        ReportCase{100,
                   "\n\rLetter Found!\n\rData not saved.\n\rReal Found (Converted).\n\rFile "
                   "Error\n\rInteger Expected!"},
        ReportCase{0, ""}, ReportCase{-7, ""}));

// Each bit's own text, alone.
TEST(ErrorReportText, NamesEachBitByItsText) {
    EXPECT_EQ(errorReportText(kIntegerExpected), "\n\rInteger Expected!");
    EXPECT_EQ(errorReportText(kFileError), "\n\rFile Error");
    EXPECT_EQ(errorReportText(kRealFound), "\n\rReal Found (Converted).");
    EXPECT_EQ(errorReportText(kDataNotSaved), "\n\rData not saved.");
    EXPECT_EQ(errorReportText(kLetterFound), "\n\rLetter Found!");
}

}  // namespace
