// Save, Load and the colour settings file on a window-free stand-in, in a fresh folder each.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/colour_settings.h"
#include "core/counts_table.h"
#include "core/failure_codes.h"
#include "core/simulation_files.h"
#include "stand_in_window.h"
#include "temp_folder.h"

namespace {

// Each line of a report begins with "\n\r", in this order, while the lines of the files end with
// "\r\n".
const std::string kNotSaved = "\n\rData not saved.";
const std::string kFileErrorReport = "\n\rFile Error";

// Builds the expected file: one number to a line, each line ended by "\r\n", the last one too. For
// {1, -5} that is "1\r\n-5\r\n".
std::string SimulationBytes(const std::vector<std::int32_t>& lines) {
    std::string bytes;
    for (std::int32_t v : lines) bytes += std::to_string(v) + "\r\n";
    return bytes;
}

// Runs a command that must end with the given file failure.
void ExpectIoFailure(const std::function<void()>& command, std::int32_t code, const char* text) {
    try {
        command();
        // Reached only when the command returns normally. An exception of another type is not
        // caught here and fails the test through gtest.
        ADD_FAILURE() << "expected an IoFailure " << code;
    } catch (const IoFailure& failure) {
        EXPECT_EQ(failure.Code(), code);
        EXPECT_STREQ(failure.what(), text);
    }
}

class FileCommands : public InTempFolder {
protected:
    void TypeIntoGrid(const std::vector<std::pair<std::pair<int, int>, std::string>>& cells) {
        for (const auto& [cell, text] : cells)
            window.SetCellText(cell.first, cell.second, text);
    }
    // gtest builds a new fixture for each test, so the grid, the counts, the flags and the dialog
    // answers start afresh each time.
    StandInWindow window;
};

TEST_F(FileCommands, SaveThenLoadRestoresEveryCountWithByteExactFile) {
    std::vector<std::int32_t> expected;
    for (int h = 1; h <= 24; ++h) {
        // The smallest and largest counts stand in the first and the last line of the file, where
        // a lost sign, a cut digit or a missing line would show.
        const std::int32_t cars = h == 1 ? INT_MIN : h == 2 ? -5 : h * 10;
        const std::int32_t people = h == 24 ? INT_MAX : h;
        window.SetCellText(h, 1, std::to_string(cars));
        window.SetCellText(h, 2, std::to_string(people));
        // The file holds cars and then people for each hour, from hour 1 to hour 24, which makes
        // 48 lines.
        expected.push_back(cars);
        expected.push_back(people);
    }
    const std::string path = PathOf("day.Sim");
    // The answers script the dialog: a path is a chosen file, nullopt a cancel, and an empty
    // string a name step that failed.
    window.saveDialog.answers = {path};
    // Only the cells were filled, not the counts, so the right bytes also prove that Save reads
    // the grid before it writes.
    SaveData(window.state);
    EXPECT_TRUE(window.warnings.shown.empty());
    EXPECT_EQ(ReadBytes(path), SimulationBytes(expected));

    // Wipes the counts and cells, so that what is compared below can only have come from the file.
    ClearTable(window.state);
    window.openDialog.answers = {path};
    LoadData(window.state);
    for (int h = 1; h <= 24; ++h) {
        // Hour h has its cars at index 2h - 2 and its people at 2h - 1: for hour 3 these are 4 and
        // 5.
        EXPECT_EQ(window.state.Cars[h], expected[static_cast<std::size_t>(2 * h - 2)]);
        EXPECT_EQ(window.state.People[h], expected[static_cast<std::size_t>(2 * h - 1)]);
    }
    EXPECT_TRUE(window.warnings.shown.empty());
    EXPECT_EQ(window.state.ErrorFlags, 0);
}

TEST_F(FileCommands, SaveOverAnExistingFileReplacesIt) {
    const std::string path = PathOf("day.Sim");
    // The old file is far longer than the new one, 2000 bytes against 48 * 3 = 144, so a Save that
    // did not cut it off would leave sevens at the end.
    WriteBytes(path, std::string(2000, '7'));
    window.saveDialog.answers = {path};
    SaveData(window.state);
    // The grid was never typed into; its blank cells are saved as zeros.
    EXPECT_EQ(ReadBytes(path), SimulationBytes(std::vector<std::int32_t>(48, 0)));
}

struct RefusedSave {
    const char* text;
    // The grid check's own report, which comes before the one that says nothing was saved.
    const char* firstReport;
    const char* shownAfter;
};

void PrintTo(const RefusedSave& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SaveRefused : public FileCommands, public ::testing::WithParamInterface<RefusedSave> {};

TEST_P(SaveRefused, ShowsTheCheckReportThenDataNotSavedAndWritesNothing) {
    const std::string path = PathOf("day.Sim");
    window.SetCellText(4, 2, GetParam().text);
    // One answer for each of the two Saves below.
    window.saveDialog.answers = {path, path};
    SaveData(window.state);
    EXPECT_EQ(window.warnings.shown, (std::vector<std::string>{GetParam().firstReport, kNotSaved}));
    // The refusal replaces the bits of the check instead of adding to them: only kDataNotSaved is
    // left.
    EXPECT_EQ(window.state.ErrorFlags, kDataNotSaved);
    EXPECT_FALSE(std::filesystem::exists(path));
    // "12.7" was rewritten as its whole part, and "abc" as the count kept from before, which is 0
    // in a fresh window.
    EXPECT_EQ(window.CellText(4, 2), GetParam().shownAfter);

    // The grid now holds whole numbers (or the kept count), so a second Save writes.
    window.warnings.shown.clear();
    // The flag left by the refusal does not block this Save: the new check finds whole numbers and
    // the flags end at 0.
    SaveData(window.state);
    EXPECT_TRUE(window.warnings.shown.empty());
    EXPECT_EQ(window.state.ErrorFlags, 0);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The cases keep pointers into the two report strings, so those strings must live as long as the
// tests run.
INSTANTIATE_TEST_SUITE_P(Texts, SaveRefused,
                         ::testing::Values(RefusedSave{"12.7", kReport5.c_str(), "12"},
                                           RefusedSave{"abc", kReport17.c_str(), "0"}));

// Fixes the order inside Save: blank cells are filled first, then the dialog runs, and the grid is
// checked only once a file is chosen. Flags already set are reported even after a cancel.
TEST_F(FileCommands, SaveFillsBlankCellsEvenWhenCancelledAndShowsPendingFlags) {
    window.SetCellText(2, 1, "3.5");
    window.state.ErrorFlags = 17;
    window.saveDialog.answers = {std::nullopt};
    SaveData(window.state);
    EXPECT_EQ(window.CellText(1, 1), "0");
    EXPECT_EQ(window.CellText(24, 2), "0");
    EXPECT_EQ(window.CellText(2, 1), "3.5") << "no grid check after a cancel";
    EXPECT_EQ(window.state.ErrorFlags, kLetterInCell);
    EXPECT_EQ(window.warnings.shown, std::vector<std::string>{kReport17});
}

TEST_F(FileCommands, CancelledSaveWithoutPendingFlagsShowsNothing) {
    window.saveDialog.answers = {std::nullopt};
    SaveData(window.state);
    EXPECT_EQ(window.saveDialog.runs, 1);
    EXPECT_TRUE(window.warnings.shown.empty());
}

// With flags pending, Load still runs its dialog but does not read the chosen file: the count
// stays 0 although the file holds sevens.
TEST_F(FileCommands, PendingFlagsBlockLoadAndShowTheReportAgain) {
    const std::string path = PathOf("day.Sim");
    WriteBytes(path, SimulationBytes(std::vector<std::int32_t>(48, 7)));
    // 5 is the bit for a converted real, 4, with the bit for an expected integer, 1.
    window.state.ErrorFlags = 5;
    window.openDialog.answers = {path};
    LoadData(window.state);
    EXPECT_EQ(window.openDialog.runs, 1);
    EXPECT_EQ(window.state.Cars[1], 0);
    EXPECT_EQ(window.warnings.shown, std::vector<std::string>{kReport5});
    EXPECT_EQ(window.state.ErrorFlags, kRealConverted);
}

TEST_F(FileCommands, CancelledLoadReadsNothing) {
    window.state.Cars[1] = 4;
    window.openDialog.answers = {std::nullopt};
    LoadData(window.state);
    EXPECT_EQ(window.state.Cars[1], 4);
    EXPECT_TRUE(window.warnings.shown.empty());
}

TEST_F(FileCommands, ShortFileLoadsZerosForTheMissingLines) {
    const std::string path = PathOf("short.Sim");
    WriteBytes(path, SimulationBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Old counts other than zero, so that the zeros expected below must come from the Load and not
    // from a fresh table.
    for (int h = 1; h <= 24; ++h) window.state.Cars[h] = window.state.People[h] = 77;
    window.openDialog.answers = {path};
    LoadData(window.state);
    EXPECT_EQ(window.state.Cars[5], 9);
    EXPECT_EQ(window.state.People[5], 10);
    EXPECT_EQ(window.state.Cars[6], 0);
    EXPECT_EQ(window.state.People[24], 0);
    EXPECT_TRUE(window.warnings.shown.empty());
}

TEST_F(FileCommands, LoadFailingPartWayLeavesTableAndGridUntouched) {
    const std::string path = PathOf("bad.Sim");
    WriteBytes(path, "1\r\n2\r\n3\r\n4\r\nword\r\n6\r\n");
    for (int h = 1; h <= 24; ++h) window.state.Cars[h] = window.state.People[h] = 55;
    ShowTable(window.state, ChangeKind::Rewrite);
    // This text differs from the count behind it, so any rewrite of the grid would replace it and
    // be noticed.
    window.SetCellText(9, 1, "typed");
    window.openDialog.answers = {path};
    ExpectIoFailure([this] { LoadData(window.state); }, kInvalidNumber, "Invalid numeric input");
    for (int h = 1; h <= 24; ++h) {
        EXPECT_EQ(window.state.Cars[h], 55);
        EXPECT_EQ(window.state.People[h], 55);
    }
    EXPECT_EQ(window.CellText(1, 1), "55");
    EXPECT_EQ(window.CellText(9, 1), "typed");
    EXPECT_TRUE(window.warnings.shown.empty());
}

// The printed sheet names this file: only a Save or Load that went through changes it.
TEST_F(FileCommands, RecordsTheFileLastSavedOrLoadedOnlyWhenTheCommandSucceeds) {
    EXPECT_EQ(window.state.SimulationFileName, "");
    const std::string saved = PathOf("saved.Sim");
    window.saveDialog.answers = {saved};
    SaveData(window.state);
    EXPECT_EQ(window.state.SimulationFileName, saved);

    const std::string bad = PathOf("bad.Sim");
    WriteBytes(bad, "1\r\nword\r\n");
    window.openDialog.answers = {bad};
    ExpectIoFailure([this] { LoadData(window.state); }, kInvalidNumber, "Invalid numeric input");
    // The word makes the next Save fail its grid check after a file has been chosen, so the name
    // is known but must not be recorded.
    window.SetCellText(3, 1, "abc");
    window.saveDialog.answers = {PathOf("refused.Sim")};
    SaveData(window.state);
    window.openDialog.answers = {std::nullopt};
    LoadData(window.state);
    EXPECT_EQ(window.state.SimulationFileName, saved) << "failed, refused and cancelled commands";

    const std::string loaded = PathOf("loaded.Sim");
    WriteBytes(loaded, SimulationBytes(std::vector<std::int32_t>(48, 1)));
    // The refused Save left its flag set, and pending flags would keep the Load below from reading
    // the file.
    window.state.ErrorFlags = 0;
    window.openDialog.answers = {loaded};
    LoadData(window.state);
    EXPECT_EQ(window.state.SimulationFileName, loaded);
}

TEST_F(FileCommands, LoadOfAMissingFileRaisesFileNotFound) {
    window.openDialog.answers = {PathOf("missing.Sim")};
    ExpectIoFailure([this] { LoadData(window.state); }, kFileNotFound, "File not found");
}

// A missing folder on Save gives another code than a missing file on Load, so the two messages
// stay apart.
TEST_F(FileCommands, SaveIntoAMissingFolderRaisesInvalidFilename) {
    window.saveDialog.answers = {PathOf("no/such/folder/day.Sim")};
    ExpectIoFailure([this] { SaveData(window.state); }, kInvalidFilename, "Invalid filename");
}

// An empty name is not a cancel, which would show nothing: it sets the file error bit and reports
// it once.
TEST_F(FileCommands, AFailedNameStepIsAFileError) {
    window.openDialog.answers = {std::string()};
    LoadData(window.state);
    EXPECT_EQ(window.state.ErrorFlags, kFileError);
    EXPECT_EQ(window.warnings.shown, std::vector<std::string>{kFileErrorReport});

    window.warnings.shown.clear();
    // The file error from the Load is still pending here, yet Save ends with the same single bit
    // and one report, not two.
    window.saveDialog.answers = {std::string()};
    SaveData(window.state);
    EXPECT_EQ(window.state.ErrorFlags, kFileError);
    EXPECT_EQ(window.warnings.shown, std::vector<std::string>{kFileErrorReport});
}

// LoadColours takes no path. The tests put CarData.Ini in the test's own folder and expect it to
// be found or created there.
class ColourSettings : public InTempFolder {
protected:
    StandInWindow window;
};

TEST_F(ColourSettings, MissingFileIsCreatedWithDefaultsAndBlackIsApplied) {
    // A value other than the default, so that the 0 below shows slot 1 was really filled.
    window.state.Colours[1] = 77;
    LoadColours(window.state);
    EXPECT_EQ(ReadBytes(PathOf("CarData.Ini")), "0\r\n0\r\n0\r\n");
    EXPECT_EQ(window.state.Colours[1], 0);
    EXPECT_EQ(window.grid.colour, ColourCode{0});
}

struct ColourFileCase {
    const char* name;
    const char* bytes;
    ColourCode slot1, slot2, slot3;
};

void PrintTo(const ColourFileCase& c, std::ostream* os) { *os << c.name; }

class ColourFile : public ColourSettings, public ::testing::WithParamInterface<ColourFileCase> {};

TEST_P(ColourFile, FillsSlotsAndAppliesSlot1WithoutTouchingTheFile) {
    WriteBytes(PathOf("CarData.Ini"), GetParam().bytes);
    LoadColours(window.state);
    EXPECT_EQ(window.state.Colours[1], GetParam().slot1);
    EXPECT_EQ(window.state.Colours[2], GetParam().slot2);
    EXPECT_EQ(window.state.Colours[3], GetParam().slot3);
    // A fourth and fifth line are ignored; only three slots are filled from the file.
    EXPECT_EQ(window.state.Colours[4], 0);
    EXPECT_EQ(window.grid.colour, GetParam().slot1);
    EXPECT_EQ(ReadBytes(PathOf("CarData.Ini")), GetParam().bytes);
}

// A line is read as one number up to the first blank, so "255 more text" gives 255, and "$FF" is
// the same value in hexadecimal. Lines that are absent leave 0, and a bare "\n" ends a line as
// well as "\r\n".
INSTANTIATE_TEST_SUITE_P(
    Files, ColourFile,
    ::testing::Values(
        ColourFileCase{"Empty", "", 0, 0, 0},
        ColourFileCase{"RedGreenBlue", "255\r\n65280\r\n16711680\r\n", 255, 65280, 16711680},
        ColourFileCase{"HexAndTrailingText", "$FF\r\n255 more text\r\n-2147483633\r\n", 255, 255,
                       -2147483633},
        ColourFileCase{"FiveLines", "1\r\n2\r\n3\r\n4\r\n5\r\n", 1, 2, 3},
        ColourFileCase{"OneLine", "16777215\n", 16777215, 0, 0}));

TEST_F(ColourSettings, LettersOnLine2FailAfterSlot1AndLeaveTheGridColourUnapplied) {
    WriteBytes(PathOf("CarData.Ini"), "255\r\nred\r\n7\r\n");
    ExpectIoFailure([this] { LoadColours(window.state); }, kInvalidNumber, "Invalid numeric input");
    EXPECT_EQ(window.state.Colours[1], 255);
    EXPECT_EQ(window.state.Colours[3], 0);
    EXPECT_FALSE(window.grid.colour.has_value());
}

TEST_F(ColourSettings, AFileThatCannotBeOpenedNorCreatedEscapes) {
    // A folder of that name can be neither read as the file nor replaced by the default one.
    ASSERT_TRUE(std::filesystem::create_directory(PathOf("CarData.Ini")));
    ExpectIoFailure([this] { LoadColours(window.state); }, kAccessDenied, "File access denied");
    EXPECT_FALSE(window.grid.colour.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("CarData.Ini")));
}

}  // namespace
