// The counts table, the grid check and the error report on a window-free stand-in.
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
#include "core/simulation_files.h"
#include "stand_in_window.h"
#include "temp_folder.h"

namespace {

class GridCheck : public ::testing::Test {
protected:
    // Every data cell holds "0" and every count an old value, so that kept counts show.
    void SetUp() override {
        for (int h = 1; h <= 24; ++h) {
            window.state.Cars[h] = 99;
            window.state.People[h] = 99;
            window.SetCellText(h, 1, "0");
            window.SetCellText(h, 2, "0");
        }
    }
    StandInWindow window;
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
    window.SetCellText(3, 1, c.text);

    ReadGrid(window.state);

    EXPECT_EQ(window.state.Cars[3], c.count);
    EXPECT_EQ(window.state.ErrorFlags, c.flags);
    EXPECT_EQ(window.CellText(3, 1), std::to_string(c.count));
    EXPECT_EQ(window.state.People[3], 0);
    // Only a cell that keeps its old count is marked refused.
    EXPECT_EQ(window.state.Day.refused(), c.flags == kLetterInCell
                                              ? CellMarks().set(CellIndex({3, SeriesId::Cars}))
                                              : CellMarks());
    if (c.flags == 0) {
        EXPECT_TRUE(window.warnings.shown.empty());
    } else {
        ASSERT_EQ(window.warnings.shown.size(), 1u);
        EXPECT_EQ(window.warnings.shown[0], c.flags == kLetterInCell ? kReport17 : kReport5);
    }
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
    window.SetCellText(1, 1, "2.5");
    window.SetCellText(2, 1, "abc");
    ReadGrid(window.state);
    EXPECT_EQ(window.state.ErrorFlags, kLetterInCell);
    EXPECT_EQ(window.state.Cars[1], 2);
    EXPECT_EQ(window.state.Cars[2], 99);
    EXPECT_EQ(window.warnings.shown, std::vector<std::string>{kReport17});
}

TEST_F(GridCheck, LetterThenRealStays17) {
    window.SetCellText(1, 2, "abc");
    window.SetCellText(2, 1, "2.5");
    ReadGrid(window.state);
    EXPECT_EQ(window.state.ErrorFlags, kLetterInCell);
    EXPECT_EQ(window.state.Cars[2], 2);
    EXPECT_EQ(window.warnings.shown, std::vector<std::string>{kReport17});
}

TEST_F(GridCheck, EachCellIsJudgedAlone) {
    window.SetCellText(3, 1, "2.5");
    window.SetCellText(3, 2, "$10");
    window.SetCellText(7, 1, "");
    window.SetCellText(7, 2, "$10");
    ReadGrid(window.state);
    EXPECT_EQ(window.state.Cars[3], 2);
    EXPECT_EQ(window.state.People[3], 16);
    EXPECT_EQ(window.state.Cars[7], 0);
    EXPECT_EQ(window.state.People[7], 16);
    EXPECT_EQ(window.state.ErrorFlags, kRealConverted);
}

TEST_F(GridCheck, OneReportAfterAllCellsThenTheRewrite) {
    window.SetCellText(1, 1, "x");
    window.SetCellText(24, 2, "1.9");
    std::vector<std::string> seenDuringReport;
    window.warnings.onShow = [&] {
        // All 48 cells were read before the report, and the grid still shows what was typed.
        EXPECT_EQ(window.state.People[24], 1);
        seenDuringReport = {window.CellText(1, 1), window.CellText(24, 2)};
    };
    ReadGrid(window.state);
    EXPECT_EQ(seenDuringReport, (std::vector<std::string>{"x", "1.9"}));
    EXPECT_EQ(window.warnings.shown.size(), 1u);
    EXPECT_EQ(window.CellText(1, 1), "99");
    EXPECT_EQ(window.CellText(24, 2), "1");
}

TEST_F(GridCheck, SecondCheckWithoutTypingFindsTheGridClean) {
    window.SetCellText(5, 1, "7.5");
    ReadGrid(window.state);
    ASSERT_EQ(window.state.ErrorFlags, kRealConverted);
    ReadGrid(window.state);
    EXPECT_EQ(window.state.ErrorFlags, 0);
    EXPECT_EQ(window.warnings.shown.size(), 1u);
    EXPECT_EQ(window.state.Cars[5], 7);
}

TEST_F(GridCheck, AllEmptyCellsBecomeZeroWithoutReport) {
    for (int h = 1; h <= 24; ++h) {
        window.SetCellText(h, 1, "");
        window.SetCellText(h, 2, "");
    }
    ReadGrid(window.state);
    EXPECT_EQ(window.state.ErrorFlags, 0);
    EXPECT_TRUE(window.warnings.shown.empty());
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(window.state.Cars[h], 0);
        EXPECT_EQ(window.CellText(h, 2), "0");
    }
}

TEST(CountsTable, ShowTableWritesEveryDataCellInHourOrder) {
    StandInWindow window;
    window.state.Cars[3] = -5;
    window.state.People[24] = INT_MIN;
    window.writes.recording = true;
    ShowTable(window.state, ChangeKind::Rewrite);
    ASSERT_EQ(window.writes.written.size(), 48u);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(window.writes.written[static_cast<std::size_t>(i)],
                  StandInWindow::Cell(i / 2 + 1, i % 2 + 1));
    }
    EXPECT_EQ(window.CellText(3, 1), "-5");
    EXPECT_EQ(window.CellText(24, 2), "-2147483648");
}

TEST(CountsTable, ClearTableZeroesCountsAndCells) {
    StandInWindow window;
    window.SetCellText(4, 1, "typed");
    window.state.Cars[4] = 8;
    window.state.People[9] = -1;
    ClearTable(window.state);
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(window.state.Cars[h], 0);
        EXPECT_EQ(window.state.People[h], 0);
        EXPECT_EQ(window.CellText(h, 1), "0");
        EXPECT_EQ(window.CellText(h, 2), "0");
    }
}

TEST(CountsTable, FillBlankCellsFillsOnlyEmptyTexts) {
    StandInWindow window;
    window.state.Cars[5] = 3;
    window.SetCellText(6, 1, " ");
    window.SetCellText(7, 2, "x");
    FillBlankCells(window.state);
    EXPECT_EQ(window.CellText(5, 2), "0");
    EXPECT_EQ(window.CellText(6, 1), " ");
    EXPECT_EQ(window.CellText(7, 2), "x");
    EXPECT_EQ(window.state.Cars[5], 3);

    window.writes.recording = true;
    FillBlankCells(window.state);
    EXPECT_TRUE(window.writes.written.empty());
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
        window.state.Cars[3] = 575;
        ShowTable(window.state, ChangeKind::Load);
        window.state.Day.change(ChangeKind::Paste, {{kCell, "n/a"}, {kOther, "40"}});
        ReadGrid(window.state);
        ASSERT_EQ(window.CellText(3, 1), "575");
        ASSERT_EQ(window.state.Day.refused(), CellMarks().set(CellIndex(kCell)));
    }

public:
    void Type(CellId cell, const std::string& text) {
        window.state.Day.change(ChangeKind::Typing, {{cell, text}});
    }
    // A day of 48 counts of 575 to load, so that no cell's text changes by the Load.
    void Load(std::optional<std::string> answer) {
        std::ofstream(PathOf("day.Sim"), std::ios::binary) << [] {
            std::string lines;
            for (int line = 0; line < kCellCount; ++line) lines += "575\r\n";
            return lines;
        }();
        window.openDialog.answers.push_back(answer);
        LoadData(window.state);
        ShowTable(window.state, ChangeKind::Load);
    }

    static constexpr CellId kCell{3, SeriesId::Cars};
    static constexpr CellId kOther{4, SeriesId::Cars};
    StandInWindow window;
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
    EXPECT_EQ(window.state.Day.refused(kCell), GetParam().stays);
    EXPECT_FALSE(window.state.Day.refused(kOther));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MarkLasts,
    ::testing::Values(
        MarkCase{"AnotherCheckReadsTheKeptCount", [](RefusedMark& t) { ReadGrid(t.window.state); },
                 true},
        MarkCase{"PrintPreparesTheGrid", [](RefusedMark& t) { PrepareGrid(t.window.state); }, true},
        MarkCase{"EditorOpenedAndLeft", [](RefusedMark& t) { t.Type(RefusedMark::kCell, "575"); },
                 true},
        MarkCase{"AnotherCellTyped", [](RefusedMark& t) { t.Type(RefusedMark::kOther, "41"); },
                 true},
        MarkCase{"LoadCancelled", [](RefusedMark& t) { t.Load(std::nullopt); }, true},
        MarkCase{"LoadRefusedByThePendingWarning", [](RefusedMark& t) { t.Load("day.Sim"); }, true},
        MarkCase{"TypedOver", [](RefusedMark& t) { t.Type(RefusedMark::kCell, "5"); }, false},
        MarkCase{"TypedOverAndChecked",
                 [](RefusedMark& t) {
                     t.Type(RefusedMark::kCell, "580");
                     ReadGrid(t.window.state);
                 },
                 false},
        MarkCase{"PastedOver",
                 [](RefusedMark& t) {
                     t.window.state.Day.change(ChangeKind::Paste, {{RefusedMark::kCell, "12"}});
                 },
                 false},
        MarkCase{"Cleared", [](RefusedMark& t) { ClearTable(t.window.state); }, false},
        MarkCase{"AFileLoadedOnceTheGridIsClean",
                 [](RefusedMark& t) {
                     ReadGrid(t.window.state);
                     t.Load("day.Sim");
                 },
                 false}));

// Refused again, the cell is marked again; what it says names the count kept.
TEST_F(RefusedMark, ComesBackWithTheNextRefusalAndNamesTheKeptCount) {
    Type(kCell, "   ");
    EXPECT_FALSE(window.state.Day.refused(kCell));
    ReadGrid(window.state);
    EXPECT_TRUE(window.state.Day.refused(kCell));
    EXPECT_EQ(RefusedCellText(window.state.Cars[3]), "Not a whole number: the count 575 is kept");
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
    StandInWindow window;
    window.state.ErrorFlags = 123;
    ShowErrors(window.state, GetParam().bits);
    ASSERT_EQ(window.warnings.shown.size(), 1u);
    EXPECT_EQ(window.warnings.shown[0], GetParam().text);
    EXPECT_EQ(window.state.ErrorFlags, 123) << "showing the report leaves the flags alone";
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

// Print prepares the grid this way: a real or a word stops it after the check's one report.
TEST_F(GridCheck, PrepareGridSaysWhetherTheCheckFoundNothingWrong) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"12", {}}, {"", {}}, {"12.7", {kReport5}}, {"abc", {kReport17}}};
    for (const auto& [text, reports] : cases) {
        window.warnings.shown.clear();
        window.SetCellText(4, 2, text);
        EXPECT_EQ(PrepareGrid(window.state), reports.empty()) << text;
        EXPECT_EQ(window.warnings.shown, reports) << text;
        EXPECT_EQ(window.CellText(1, 1), "0") << text;
    }
}
