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

constexpr CellId Cars(int hour) { return {hour, SeriesId::Cars}; }
constexpr CellId People(int hour) { return {hour, SeriesId::People}; }

// Both halves of the check, as a click runs them; the first half's result.
CheckResult Check(DayDocument& day) {
    const CheckResult checked = ReadGrid(day);
    ShowCheckedGrid(day, checked.refused);
    return checked;
}

class GridCheck : public ::testing::Test {
protected:
    // Every data cell holds "0" and every count an old value, so that kept counts show.
    void SetUp() override {
        for (int h = 1; h <= 24; ++h) {
            day.table[h] = {99, 99};
            WriteText(day, Cars(h), "0");
            WriteText(day, People(h), "0");
        }
    }
    DayDocument day;
};

struct CellCase {
    const char* text;
    std::int32_t count;
    std::int32_t flags;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class OneCell : public GridCheck, public ::testing::WithParamInterface<CellCase> {};

TEST_P(OneCell, LeavesCountFlagsAndRewrittenCell) {
    const CellCase c = GetParam();
    WriteText(day, Cars(3), c.text);

    const CheckResult checked = Check(day);

    EXPECT_EQ(day.table[3].Cars, c.count);
    EXPECT_EQ(day.errorFlags, c.flags);
    EXPECT_EQ(checked.errorFlags, c.flags);
    EXPECT_EQ(day.text(Cars(3)), std::to_string(c.count));
    EXPECT_EQ(day.table[3].People, 0);
    // Only a cell that keeps its old count is marked refused.
    EXPECT_EQ(day.refused(),
              c.flags == kLetterInCell ? CellMarks().set(CellIndex(Cars(3))) : CellMarks());
    EXPECT_EQ(ErrorReportText(checked.errorFlags), c.flags == 0               ? ""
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
    WriteText(day, Cars(1), "2.5");
    WriteText(day, Cars(2), "abc");
    EXPECT_EQ(Check(day).errorFlags, kLetterInCell);
    EXPECT_EQ(day.errorFlags, kLetterInCell);
    EXPECT_EQ(day.table[1].Cars, 2);
    EXPECT_EQ(day.table[2].Cars, 99);
}

TEST_F(GridCheck, LetterThenRealStays17) {
    WriteText(day, People(1), "abc");
    WriteText(day, Cars(2), "2.5");
    EXPECT_EQ(Check(day).errorFlags, kLetterInCell);
    EXPECT_EQ(day.table[2].Cars, 2);
}

TEST_F(GridCheck, EachCellIsJudgedAlone) {
    WriteText(day, Cars(3), "2.5");
    WriteText(day, People(3), "$10");
    WriteText(day, Cars(7), "");
    WriteText(day, People(7), "$10");
    Check(day);
    EXPECT_EQ(day.table[3].Cars, 2);
    EXPECT_EQ(day.table[3].People, 16);
    EXPECT_EQ(day.table[7].Cars, 0);
    EXPECT_EQ(day.table[7].People, 16);
    EXPECT_EQ(day.errorFlags, kRealConverted);
}

// The first half reads all 48 cells into the counts and bits and leaves the texts as typed, so
// that the grid shows them while the report is open; the second half rewrites them.
TEST_F(GridCheck, TheFirstHalfReadsTheSecondRewrites) {
    WriteText(day, Cars(1), "x");
    WriteText(day, People(24), "1.9");
    const CheckResult checked = ReadGrid(day);
    EXPECT_EQ(checked.errorFlags, kLetterInCell);
    EXPECT_EQ(day.errorFlags, kLetterInCell);
    EXPECT_EQ(day.table[24].People, 1);
    EXPECT_EQ(day.table[1].Cars, 99);
    EXPECT_EQ(day.text(Cars(1)), "x");
    EXPECT_EQ(day.text(People(24)), "1.9");
    EXPECT_TRUE(day.refused().none());

    ShowCheckedGrid(day, checked.refused);
    EXPECT_EQ(day.text(Cars(1)), "99");
    EXPECT_EQ(day.text(People(24)), "1");
    EXPECT_EQ(day.refused(), CellMarks().set(CellIndex(Cars(1))));
    // Now the texts read as the counts.
    const CheckResult again = CheckTexts(day.texts(), day.table);
    EXPECT_EQ(again.table, day.table);
    EXPECT_EQ(again.errorFlags, 0);
}

TEST_F(GridCheck, SecondCheckWithoutTypingFindsTheGridClean) {
    WriteText(day, Cars(5), "7.5");
    ASSERT_EQ(Check(day).errorFlags, kRealConverted);
    EXPECT_EQ(Check(day).errorFlags, 0);
    EXPECT_EQ(day.errorFlags, 0);
    EXPECT_EQ(day.table[5].Cars, 7);
}

TEST_F(GridCheck, AllEmptyCellsBecomeZeroWithoutReport) {
    for (int h = 1; h <= 24; ++h) {
        WriteText(day, Cars(h), "");
        WriteText(day, People(h), "");
    }
    EXPECT_EQ(Check(day).errorFlags, 0);
    EXPECT_EQ(day.errorFlags, 0);
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(day.table[h].Cars, 0);
        EXPECT_EQ(day.text(People(h)), "0");
    }
}

TEST(CountsTable, ShowTableWritesEveryDataCellInHourOrder) {
    DayDocument day;
    RecordingObserver writes;
    day.setObserver(&writes);
    day.table[3].Cars = -5;
    day.table[24].People = INT_MIN;
    writes.recording = true;
    ShowTable(day, ChangeKind::Rewrite);
    ASSERT_EQ(writes.written.size(), 48u);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(writes.written[static_cast<std::size_t>(i)],
                  (CellId{i / 2 + 1, i % 2 == 0 ? SeriesId::Cars : SeriesId::People}));
    }
    EXPECT_EQ(day.text(Cars(3)), "-5");
    EXPECT_EQ(day.text(People(24)), "-2147483648");
}

TEST(CountsTable, ClearTableZeroesCountsAndCells) {
    DayDocument day;
    WriteText(day, Cars(4), "typed");
    day.table[4].Cars = 8;
    day.table[9].People = -1;
    day.markRefused(CellMarks().set(CellIndex(People(2))));
    ClearTable(day);
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(day.table[h].Cars, 0);
        EXPECT_EQ(day.table[h].People, 0);
        EXPECT_EQ(day.text(Cars(h)), "0");
        EXPECT_EQ(day.text(People(h)), "0");
    }
    EXPECT_TRUE(day.refused().none());
}

TEST(CountsTable, FillBlankCellsFillsOnlyEmptyTexts) {
    DayDocument day;
    RecordingObserver writes;
    day.setObserver(&writes);
    day.table[5].Cars = 3;
    WriteText(day, Cars(6), " ");
    WriteText(day, People(7), "x");
    FillBlankCells(day);
    EXPECT_EQ(day.text(People(5)), "0");
    EXPECT_EQ(day.text(Cars(6)), " ");
    EXPECT_EQ(day.text(People(7)), "x");
    EXPECT_EQ(day.table[5].Cars, 3);

    writes.recording = true;
    FillBlankCells(day);
    EXPECT_TRUE(writes.written.empty());
}

// The check is a function of the texts and the counts before: it reads and changes nothing else,
// and reading the same texts again gives the same counts and bits.
TEST(CheckTexts, IsAFunctionOfTheTextsAndThePreviousCounts) {
    DayCellTexts texts;
    texts[CellIndex({1, SeriesId::Cars})] = "12.7";
    texts[CellIndex({2, SeriesId::People})] = "abc";
    texts[CellIndex({24, SeriesId::People})] = "$10";
    HourTable previous;
    previous[2].People = 44;
    previous[3].Cars = 8;
    const CheckResult first = CheckTexts(texts, previous);
    EXPECT_EQ(first.errorFlags, kLetterInCell);
    EXPECT_EQ(first.table[1].Cars, 12);
    EXPECT_EQ(first.table[2].People, 44);
    EXPECT_EQ(first.table[3].Cars, 0);
    EXPECT_EQ(first.table[24].People, 16);
    EXPECT_EQ(first.refused, CellMarks().set(CellIndex({2, SeriesId::People})));
    const CheckResult again = CheckTexts(texts, previous);
    EXPECT_EQ(again.table, first.table);
    EXPECT_EQ(again.errorFlags, first.errorFlags);
    EXPECT_EQ(previous[3].Cars, 8);
}

// A word pasted over hour 3's cars, whose count was 575, and checked: the cell shows 575 again
// and is marked, as long as it shows the count kept in place of the word.
class RefusedMark : public InTempFolder {
protected:
    void SetUp() override {
        InTempFolder::SetUp();
        day.table[3].Cars = 575;
        ShowTable(day, ChangeKind::Load);
        day.change(ChangeKind::Paste, {{kCell, "n/a"}, {kOther, "40"}});
        Check(day);
        ASSERT_EQ(day.text(kCell), "575");
        ASSERT_EQ(day.refused(), CellMarks().set(CellIndex(kCell)));
    }

public:
    void Type(CellId cell, const std::string& text) {
        day.change(ChangeKind::Typing, {{cell, text}});
    }
    // A Load of a day of 48 counts of 575, so that no cell's text changes by it, as the window
    // runs it: the grid shows the counts after it unless it failed.
    void Load() {
        std::ofstream(PathOf("day.Sim"), std::ios::binary) << [] {
            std::string lines;
            for (int line = 0; line < kCellCount; ++line) lines += "575\r\n";
            return lines;
        }();
        const DayFileResult result = LoadDay(SystemHostFiles(), PathOf("day.Sim"), day);
        ASSERT_FALSE(result.failure.has_value());
        ShowTable(day, ChangeKind::Load);
    }
    // A Load whose dialog was cancelled: the grid shows the counts as they are.
    void LoadCancelled() { ShowTable(day, ChangeKind::Load); }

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
        MarkCase{"AnotherCheckReadsTheKeptCount", [](RefusedMark& t) { Check(t.day); }, true},
        MarkCase{"PrintPreparesTheGrid",
                 [](RefusedMark& t) {
                     FillBlankCells(t.day);
                     Check(t.day);
                 },
                 true},
        MarkCase{"EditorOpenedAndLeft", [](RefusedMark& t) { t.Type(RefusedMark::kCell, "575"); },
                 true},
        MarkCase{"AnotherCellTyped", [](RefusedMark& t) { t.Type(RefusedMark::kOther, "41"); },
                 true},
        MarkCase{"LoadCancelled", [](RefusedMark& t) { t.LoadCancelled(); }, true},
        MarkCase{"LoadRefusedByThePendingWarning", [](RefusedMark& t) { t.Load(); }, true},
        MarkCase{"TypedOver", [](RefusedMark& t) { t.Type(RefusedMark::kCell, "5"); }, false},
        MarkCase{"TypedOverAndChecked",
                 [](RefusedMark& t) {
                     t.Type(RefusedMark::kCell, "580");
                     Check(t.day);
                 },
                 false},
        MarkCase{"PastedOver",
                 [](RefusedMark& t) {
                     t.day.change(ChangeKind::Paste, {{RefusedMark::kCell, "12"}});
                 },
                 false},
        MarkCase{"Cleared", [](RefusedMark& t) { ClearTable(t.day); }, false},
        MarkCase{"AFileLoadedOnceTheGridIsClean",
                 [](RefusedMark& t) {
                     Check(t.day);
                     t.Load();
                 },
                 false}));

// Refused again, the cell is marked again; what it says names the count kept.
TEST_F(RefusedMark, ComesBackWithTheNextRefusalAndNamesTheKeptCount) {
    Type(kCell, "   ");
    EXPECT_FALSE(day.refused(kCell));
    Check(day);
    EXPECT_TRUE(day.refused(kCell));
    EXPECT_EQ(RefusedCellText(day.table[3].Cars), "Not a whole number: the count 575 is kept");
    EXPECT_EQ(RefusedCellText(-2147483647 - 1),
              "Not a whole number: the count -2147483648 is kept");
}

struct ReportCase {
    std::int32_t bits;
    const char* text;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.bits; }

class ReportText : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportText, IsExactBytesHighestBitFirst) {
    EXPECT_EQ(ErrorReportText(GetParam().bits), GetParam().text);
}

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
    EXPECT_EQ(ErrorReportText(kIntegerExpected), "\n\rInteger Expected!");
    EXPECT_EQ(ErrorReportText(kFileError), "\n\rFile Error");
    EXPECT_EQ(ErrorReportText(kRealFound), "\n\rReal Found (Converted).");
    EXPECT_EQ(ErrorReportText(kDataNotSaved), "\n\rData not saved.");
    EXPECT_EQ(ErrorReportText(kLetterFound), "\n\rLetter Found!");
}

}  // namespace
