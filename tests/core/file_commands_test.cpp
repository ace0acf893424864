// Save, Load and the colour settings file on the core alone, in a fresh folder each: each command
// is handed the host, the file name and the day, and says what happened.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "core/colour_settings.h"
#include "core/counts_table.h"
#include "core/failure_codes.h"
#include "core/grid_check.h"
#include "core/host_files.h"
#include "core/simulation_files.h"
#include "day_texts.h"
#include "temp_folder.h"

namespace {

std::string simulationBytes(const std::vector<std::int32_t>& lines) {
    std::string bytes;
    for (std::int32_t v : lines) bytes += std::to_string(v) + "\r\n";
    return bytes;
}

// Every count set to `count`, and the texts showing them.
void fillDay(DayDocument& day, std::int32_t count) {
    for (HourEntry& hour : day.table) hour = {count, count};
    showTable(day, ChangeKind::Rewrite);
}

// The check as the window runs it before a Save: both halves.
void check(DayDocument& day) { showCheckedGrid(day, readGrid(day).refused); }

void expectFailure(const DayFileResult& result, std::int32_t code, const char* text) {
    ASSERT_TRUE(result.failure.has_value()) << "expected the failure " << code;
    EXPECT_EQ(result.failure->code(), code);
    EXPECT_STREQ(result.failure->what(), text);
    EXPECT_FALSE(result.done);
    EXPECT_EQ(result.errorBits, 0);
}

class FileCommands : public InTempFolder {
protected:
    HostFiles& host = systemHostFiles();
    DayDocument day;
};

TEST_F(FileCommands, SaveThenLoadRestoresEveryCountWithByteExactFile) {
    std::vector<std::int32_t> expected;
    for (int h = 1; h <= 24; ++h) {
        const std::int32_t cars = h == 1 ? INT_MIN : h == 2 ? -5 : h * 10;
        const std::int32_t people = h == 24 ? INT_MAX : h;
        writeText(day, {h, SeriesId::Cars}, std::to_string(cars));
        writeText(day, {h, SeriesId::People}, std::to_string(people));
        expected.push_back(cars);
        expected.push_back(people);
    }
    const std::string path = pathOf("day.Sim");
    check(day);
    const DayFileResult saved = saveDay(host, path, day);
    EXPECT_TRUE(saved.done);
    EXPECT_EQ(saved.errorBits, 0);
    EXPECT_FALSE(saved.failure || saved.leftover);
    EXPECT_EQ(readBytes(path), simulationBytes(expected));

    clearTable(day);
    const DayFileResult loaded = loadDay(host, path, day);
    EXPECT_TRUE(loaded.done);
    EXPECT_EQ(loaded.errorBits, 0);
    EXPECT_FALSE(loaded.failure || loaded.leftover);
    EXPECT_EQ(countsInFileOrder(day.table), std::vector<int>(expected.begin(), expected.end()));
    EXPECT_EQ(day.errorFlags, 0);
}

TEST_F(FileCommands, SaveOverAnExistingFileReplacesIt) {
    const std::string path = pathOf("day.Sim");
    writeBytes(path, std::string(2000, '7'));
    EXPECT_TRUE(saveDay(host, path, day).done);
    EXPECT_EQ(readBytes(path), simulationBytes(std::vector<std::int32_t>(48, 0)));
}

struct RefusedSave {
    const char* text;
    std::int32_t checkBits;
    const char* shownAfter;
};

void PrintTo(const RefusedSave& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SaveRefused : public FileCommands, public ::testing::WithParamInterface<RefusedSave> {};

// A check that found anything wrong turns the day's bits into "Data not saved." and nothing is
// written; the grid then holds whole numbers (or the kept count), so the next check is clean and
// the Save after it writes.
TEST_P(SaveRefused, WritesNothingAndReportsDataNotSaved) {
    const std::string path = pathOf("day.Sim");
    writeText(day, {4, SeriesId::People}, GetParam().text);
    const CheckResult checked = readGrid(day);
    EXPECT_EQ(checked.errorFlags, GetParam().checkBits);
    showCheckedGrid(day, checked.refused);
    const DayFileResult refused = saveDay(host, path, day);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.errorBits, kDataNotSaved);
    EXPECT_EQ(day.errorFlags, kDataNotSaved);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(day.text({4, SeriesId::People}), GetParam().shownAfter);

    EXPECT_EQ(readGrid(day).errorFlags, 0);
    const DayFileResult saved = saveDay(host, path, day);
    EXPECT_TRUE(saved.done);
    EXPECT_EQ(saved.errorBits, 0);
    EXPECT_TRUE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Texts, SaveRefused,
                         ::testing::Values(RefusedSave{"12.7", kRealConverted, "12"},
                                           RefusedSave{"abc", kLetterInCell, "0"}));

// Pending bits block a Load, which reports them again and leaves the day as it is.
TEST_F(FileCommands, PendingBitsBlockLoad) {
    const std::string path = pathOf("day.Sim");
    writeBytes(path, simulationBytes(std::vector<std::int32_t>(48, 7)));
    fillDay(day, 3);
    for (const std::int32_t pending : {kRealConverted, kLetterInCell, kFileError, kDataNotSaved}) {
        day.errorFlags = pending;
        const DayFileResult result = loadDay(host, path, day);
        EXPECT_FALSE(result.done) << pending;
        EXPECT_EQ(result.errorBits, pending);
        EXPECT_EQ(day.errorFlags, pending);
        EXPECT_EQ(day.table[1].cars, 3) << pending;
        EXPECT_EQ(day.text({1, SeriesId::Cars}), "3") << pending;
    }
}

TEST_F(FileCommands, ShortFileLoadsZerosForTheMissingLines) {
    const std::string path = pathOf("short.Sim");
    writeBytes(path, simulationBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    fillDay(day, 77);
    EXPECT_TRUE(loadDay(host, path, day).done);
    std::vector<int> expected(48, 0);
    for (int line = 0; line < 10; ++line) expected[static_cast<std::size_t>(line)] = line + 1;
    EXPECT_EQ(countsInFileOrder(day.table), expected);
}

// A Load reads the counts; the texts are the window's to rewrite once it has shown any report.
TEST_F(FileCommands, LoadReadsTheCountsAndLeavesTheTexts) {
    const std::string path = pathOf("day.Sim");
    writeBytes(path, simulationBytes(std::vector<std::int32_t>(48, 8)));
    writeText(day, {9, SeriesId::Cars}, "typed");
    ASSERT_TRUE(loadDay(host, path, day).done);
    EXPECT_EQ(day.table[9].cars, 8);
    EXPECT_EQ(day.text({9, SeriesId::Cars}), "typed");
}

TEST_F(FileCommands, LoadFailingPartWayLeavesTheDayUntouched) {
    const std::string path = pathOf("bad.Sim");
    writeBytes(path, "1\r\n2\r\n3\r\n4\r\nword\r\n6\r\n");
    fillDay(day, 55);
    writeText(day, {9, SeriesId::Cars}, "typed");
    day.markRefused(CellMarks().set(cellIndex({2, SeriesId::People})));
    expectFailure(loadDay(host, path, day), kInvalidNumber, "Invalid numeric input");
    EXPECT_EQ(countsInFileOrder(day.table), std::vector<int>(48, 55));
    EXPECT_EQ(day.text({1, SeriesId::Cars}), "55");
    EXPECT_EQ(day.text({9, SeriesId::Cars}), "typed");
    EXPECT_TRUE(day.refused({2, SeriesId::People}));
    EXPECT_EQ(day.errorFlags, 0);
}

enum class Command { Load, Save };

struct FailedCase {
    const char* name;
    Command command;
    const char* file;
    std::int32_t code;
    const char* text;
};

void PrintTo(const FailedCase& c, std::ostream* os) { *os << c.name; }

class FailedCommand : public FileCommands, public ::testing::WithParamInterface<FailedCase> {};

TEST_P(FailedCommand, SaysWhyAndDoesNothing) {
    const FailedCase& c = GetParam();
    fillDay(day, 4);
    const std::string path = pathOf(c.file);
    expectFailure(c.command == Command::Load ? loadDay(host, path, day) : saveDay(host, path, day),
                  c.code, c.text);
    EXPECT_EQ(countsInFileOrder(day.table), std::vector<int>(48, 4));
    EXPECT_EQ(day.errorFlags, 0);
    EXPECT_TRUE(namesInFolder().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedCommand,
    ::testing::Values(FailedCase{"LoadOfAMissingFile", Command::Load, "missing.Sim", kFileNotFound,
                                 "File not found"},
                      FailedCase{"LoadFromAMissingFolder", Command::Load, "no/such/day.Sim",
                                 kInvalidFilename, "Invalid filename"},
                      FailedCase{"SaveIntoAMissingFolder", Command::Save, "no/such/day.Sim",
                                 kInvalidFilename, "Invalid filename"}));

// A name the host cannot take at all is no failure but a file error, reported in the warning box
// and pending until the next check.
TEST_F(FileCommands, ANameTheHostCannotTakeIsAFileError) {
    for (const Command command : {Command::Load, Command::Save}) {
        for (const std::string& name : {std::string(), std::string("day\0.Sim", 8)}) {
            day.errorFlags = 0;
            const DayFileResult result =
                command == Command::Load ? loadDay(host, name, day) : saveDay(host, name, day);
            EXPECT_FALSE(result.done);
            EXPECT_FALSE(result.failure.has_value());
            EXPECT_EQ(result.errorBits, kFileError);
            EXPECT_EQ(day.errorFlags, kFileError);
        }
    }
    EXPECT_TRUE(namesInFolder().empty());
}

// A line's first number is its count: whatever follows on the line is discarded, whether
// numbers, words or blanks, with any of the line ends.
struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<int> firstCounts;  // cars and people of hour 1, then of hour 2
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ReadingALine : public FileCommands, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReadingALine, TakesItsFirstNumberAndDiscardsTheRest) {
    writeBytes(pathOf("day.Sim"), GetParam().bytes);
    TextFile file(host);
    file.setFileName(pathOf("day.Sim"));
    HourTable table;
    readSimulationFile(file, table);
    const std::vector<int> counts = countsInFileOrder(table);
    EXPECT_EQ(std::vector<int>(counts.begin(), counts.begin() + 4), GetParam().firstCounts);
    EXPECT_EQ(std::vector<int>(counts.begin() + 4, counts.end()), std::vector<int>(44, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadingALine,
    ::testing::Values(
        LineCase{"SecondNumber", "42 17\r\n8\r\n", {42, 8, 0, 0}},
        LineCase{"NumbersOnEveryLine", "42 17\r\n8 9 10\r\n-3\t4\r\n5 6\r\n", {42, 8, -3, 5}},
        LineCase{"AWordAfter", "42 cars\r\n8 people\r\n", {42, 8, 0, 0}},
        LineCase{"LineFeedsOnly", "42 17\n8 1\n2\n", {42, 8, 2, 0}},
        LineCase{"LoneCarriageReturns", "42 17\r8 1\r2\r", {42, 8, 2, 0}},
        LineCase{"LastLineWithoutItsEnd", "42 17\r\n8 1", {42, 8, 0, 0}}));

class ColourSettings : public InTempFolder {};

TEST_F(ColourSettings, MissingFileIsCreatedWithDefaults) {
    const ColourReading reading = readColourSettings(systemHostFiles());
    EXPECT_FALSE(reading.failure.has_value());
    EXPECT_EQ(readBytes(pathOf("CarData.Ini")), "0\r\n0\r\n0\r\n");
    EXPECT_EQ(reading.colours, ColourSlots{});
}

struct ColourFileCase {
    const char* name;
    const char* bytes;
    ColourCode slot1, slot2, slot3;
};

void PrintTo(const ColourFileCase& c, std::ostream* os) { *os << c.name; }

class ColourFile : public ColourSettings, public ::testing::WithParamInterface<ColourFileCase> {};

TEST_P(ColourFile, FillsSlotsWithoutTouchingTheFile) {
    writeBytes(pathOf("CarData.Ini"), GetParam().bytes);
    const ColourReading reading = readColourSettings(systemHostFiles());
    EXPECT_FALSE(reading.failure.has_value());
    EXPECT_EQ(reading.colours[1], GetParam().slot1);
    EXPECT_EQ(reading.colours[2], GetParam().slot2);
    EXPECT_EQ(reading.colours[3], GetParam().slot3);
    EXPECT_EQ(reading.colours[4], 0);
    EXPECT_EQ(reading.colours[5], 0);
    EXPECT_EQ(readBytes(pathOf("CarData.Ini")), GetParam().bytes);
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

// The slots before the failing line keep what was read, the later ones stay 0.
TEST_F(ColourSettings, LettersOnLine2FailAfterSlot1) {
    writeBytes(pathOf("CarData.Ini"), "255\r\nred\r\n7\r\n");
    const ColourReading reading = readColourSettings(systemHostFiles());
    ASSERT_TRUE(reading.failure.has_value());
    EXPECT_EQ(reading.failure->code(), kInvalidNumber);
    EXPECT_STREQ(reading.failure->what(), "Invalid numeric input");
    EXPECT_EQ(reading.colours[1], 255);
    EXPECT_EQ(reading.colours[3], 0);
}

TEST_F(ColourSettings, AFileThatCannotBeOpenedNorCreatedIsAFailure) {
    // A folder of that name can be neither read as the file nor replaced by the default one.
    ASSERT_TRUE(std::filesystem::create_directory(pathOf("CarData.Ini")));
    const ColourReading reading = readColourSettings(systemHostFiles());
    ASSERT_TRUE(reading.failure.has_value());
    EXPECT_EQ(reading.failure->code(), kAccessDenied);
    EXPECT_STREQ(reading.failure->what(), "File access denied");
    EXPECT_TRUE(std::filesystem::is_directory(pathOf("CarData.Ini")));
}

}  // namespace
