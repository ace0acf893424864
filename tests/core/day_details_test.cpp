// The day's details file beside the day: what is read from it (and what makes it a fault that
// leaves the day without details), what a save writes or removes, and the count date in a day's
// file name.
#include "core/day_details.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/failure_codes.h"
#include "core/host_files.h"
#include "forwarding_host.h"
#include "temp_folder.h"

// Found by GoogleTest through the type's own namespace.
static void PrintTo(const DayDetails& d, std::ostream* os) {
    *os << "{site \"" << d.site << "\", count_date \"" << d.countDate << "\", direction \""
        << d.direction << "\", notes \"" << d.notes << "\", other " << d.otherMembers << "}";
}

namespace {

namespace fs = std::filesystem;

// A name of the test's folder as std::filesystem takes it on every host (UTF-8 in, wide on
// Windows), and as the core's functions take it.
fs::path fsPath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

void writeFile(const std::string& utf8Path, const std::string& bytes) {
    std::ofstream out(fsPath(utf8Path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::string& utf8Path) {
    std::ifstream in(fsPath(utf8Path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A details file of `size` bytes exactly: a valid object padded with blanks.
std::string objectOfSize(std::size_t size) {
    std::string text = R"({"site":"Main Street"})";
    text.insert(1, std::string(size - text.size(), ' '));
    return text;
}

std::string nested(int levels) {
    return R"({"other":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
}

struct FileCase {
    const char* name;
    std::string dayName;
    bool makeFile;  // false: no details file at all
    std::string content;
    bool found;
    DayDetails details;
    std::string fault;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class DetailsFiles : public InTempFolder, public ::testing::WithParamInterface<FileCase> {};

TEST_P(DetailsFiles, ReadAsTheyAre) {
    const FileCase& c = GetParam();
    const std::string day = pathOf(c.dayName);
    writeFile(day, "0\r\n");
    if (c.makeFile) writeFile(detailsFileName(day), c.content);
    const DetailsReading reading = readDayDetails(systemHostFiles(), day);
    EXPECT_EQ(reading.found, c.found);
    EXPECT_EQ(reading.details, c.details);
    EXPECT_EQ(reading.fault, c.fault);
}

const FileCase kFileCases[] = {
    {"None", "2026-05-04.Sim", false, "", false, {}, ""},
    {"AllMembers",
     "2026-05-04.Sim",
     true,
     R"({"site": "Main Street", "count_date": "2026-05-04", "direction": "Northbound",)"
     R"( "notes": "Rain at noon.\nDry after two."})",
     true,
     {"Main Street", "2026-05-04", "Northbound", "Rain at noon.\nDry after two.", ""},
     ""},
    {"SomeMembersAndOthers",
     "day.Sim",
     true,
     R"({"camera": "B2", "site": "Main Street", "counted_by": {"name": "Ana", "hours": [7, 19]}})",
     true,
     {"Main Street", "", "", "", R"({"camera":"B2","counted_by":{"name":"Ana","hours":[7,19]}})"},
     ""},
    {"NonAsciiNameAndValues",
     "Z\u00fcrich Bahnhofstra\u00dfe 2026-05-04.Sim",
     true,
     "{\"site\": \"Z\u00fcrich Bahnhofstra\u00dfe\", \"notes\": \"Gl\u00e4tte \u2013 \u00d8 3 "
     "\u00b0C "
     "\\u00e9\"}",
     true,
     {"Z\u00fcrich Bahnhofstra\u00dfe", "", "", "Gl\u00e4tte \u2013 \u00d8 3 \u00b0C \u00e9", ""},
     ""},
    {"ExactlyOneMiB",
     "day.Sim",
     true,
     objectOfSize(kLargestDetailsFile),
     true,
     {"Main Street", "", "", "", ""},
     ""},
    {"OneMiBAndAByte",
     "day.Sim",
     true,
     objectOfSize(kLargestDetailsFile + 1),
     true,
     {},
     "it is larger than 1 MiB"},
    {"Empty", "day.Sim", true, "", true, {}, "it is not JSON (line 1, column 1)"},
    {"NotJsonOnLineThree",
     "day.Sim",
     true,
     "{\n  \"site\": \"A\",\n  \"notes\": @\n}",
     true,
     {},
     "it is not JSON (line 3, column 12)"},
    {"NotJsonAfterNonAsciiLetters",
     "day.Sim",
     true,
     "{\"site\": \"Z\u00fcrich\" @}",
     true,
     {},
     "it is not JSON (line 1, column 19)"},
    {"NotUtf8",
     "day.Sim",
     true,
     "{\"site\": \"Z\xfcrich\"}",
     true,
     {},
     "it is not JSON (line 1, column 12)"},
    {"NotAnObject", "day.Sim", true, R"(["Main Street"])", true, {}, "it is not a JSON object"},
    {"SiteANumber",
     "day.Sim",
     true,
     R"({"site": 4})",
     true,
     {},
     R"(its member "site" is not a string)"},
    {"NotesNull",
     "day.Sim",
     true,
     R"({"site": "A", "notes": null})",
     true,
     {},
     R"(its member "notes" is not a string)"},
    {"DirectionAnArray",
     "day.Sim",
     true,
     R"({"direction": ["Northbound"]})",
     true,
     {},
     R"(its member "direction" is not a string)"},
    {"CountDateNoDate",
     "day.Sim",
     true,
     R"({"count_date": "2026-02-30"})",
     true,
     {},
     R"(its count_date "2026-02-30" is not a date as YYYY-MM-DD)"},
    {"AMemberTwice",
     "day.Sim",
     true,
     R"({"site": "A", "notes": "", "site": "B"})",
     true,
     {},
     R"(it holds the member "site" twice)"},
    {"NestedAsDeepAsAllowed",
     "day.Sim",
     true,
     nested(kDeepestDetails),
     true,
     {"", "", "", "",
      "{\"other\":" + std::string(kDeepestDetails - 1, '[') +
          std::string(kDeepestDetails - 1, ']') + "}"},
     ""},
    {"NestedDeeper",
     "day.Sim",
     true,
     nested(kDeepestDetails + 1),
     true,
     {},
     "it nests deeper than 64 levels"},
    {"NestedAMillionDeep",
     "day.Sim",
     true,
     nested(500000),
     true,
     {},
     "it nests deeper than 64 levels"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DetailsFiles, ::testing::ValuesIn(kFileCases));

class DetailsFileKinds : public InTempFolder {};

// A name that is no regular file is refused at once: a FIFO would otherwise wait for a writer.
TEST_F(DetailsFileKinds, WhatIsNoRegularFileCannotBeRead) {
    const std::string day = pathOf("day.Sim");
    fs::create_directory(fsPath(detailsFileName(day)));
    DetailsReading reading = readDayDetails(systemHostFiles(), day);
    EXPECT_TRUE(reading.found);
    EXPECT_EQ(reading.fault, "it cannot be read: File access denied");
#ifndef _WIN32
    const std::string other = pathOf("other.Sim");
    ASSERT_EQ(::mkfifo(detailsFileName(other).c_str(), 0600), 0);
    reading = readDayDetails(systemHostFiles(), other);
    EXPECT_TRUE(reading.found);
    EXPECT_EQ(reading.fault, "it cannot be read: File access denied");
#endif
}

class SavedDetails : public InTempFolder {};

// Members of other names survive a change of the details and a save, after the four, in their
// order; the file is whole JSON with its last line ended.
TEST_F(SavedDetails, KeepTheMembersOfOtherNames) {
    const std::string day = pathOf("2026-05-04.Sim");
    writeFile(detailsFileName(day),
              R"({"zone": 7, "site": "Old Street", "camera": {"id": "B2", "tilt": -1.5}})");
    DetailsReading reading = readDayDetails(systemHostFiles(), day);
    ASSERT_EQ(reading.fault, "");
    reading.details.site = "Main Street";
    reading.details.notes = "Rain";
    ASSERT_EQ(saveDayDetails(systemHostFiles(), day, reading.details), 0);
    EXPECT_EQ(readFile(detailsFileName(day)), R"({
  "site": "Main Street",
  "count_date": "",
  "direction": "",
  "notes": "Rain",
  "zone": 7,
  "camera": {
    "id": "B2",
    "tilt": -1.5
  }
}
)");
    const DetailsReading again = readDayDetails(systemHostFiles(), day);
    EXPECT_EQ(again.fault, "");
    EXPECT_EQ(again.details, reading.details);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"2026-05-04.Sim.json"});
}

// Every text comes back as it went in, also what JSON must escape.
TEST_F(SavedDetails, ComeBackAsTheyWere) {
    const std::string day = pathOf("Z\u00e4hlung \u20ac.Sim");
    const DayDetails details{"Caf\u00e9 \"Zur Post\"\\Eingang", "2028-02-29", "S\u00fcd\u00adwest",
                             "line 1\r\nline 2\ttab \x01 control", ""};
    ASSERT_EQ(saveDayDetails(systemHostFiles(), day, details), 0);
    const DetailsReading reading = readDayDetails(systemHostFiles(), day);
    EXPECT_EQ(reading.fault, "");
    EXPECT_EQ(reading.details, details);
}

// Details with nothing in them leave no file: an older one goes, so that it cannot describe
// another day saved under its name; none there is no failure.
TEST_F(SavedDetails, EmptyDetailsRemoveAnOlderFile) {
    const std::string day = pathOf("day.Sim");
    ASSERT_EQ(saveDayDetails(systemHostFiles(), day, DayDetails{"Main Street", "", "", "", ""}), 0);
    ASSERT_EQ(namesInFolder(), std::vector<std::string>{"day.Sim.json"});
    EXPECT_EQ(saveDayDetails(systemHostFiles(), day, DayDetails{}), 0);
    EXPECT_TRUE(namesInFolder().empty());
    EXPECT_EQ(saveDayDetails(systemHostFiles(), day, DayDetails{}), 0);
    // Other members alone are still the day's, and kept.
    const DayDetails others{"", "", "", "", R"({"camera":"B2"})"};
    EXPECT_EQ(saveDayDetails(systemHostFiles(), day, others), 0);
    EXPECT_EQ(readDayDetails(systemHostFiles(), day).details, others);
}

TEST_F(SavedDetails, AFolderOfTheNameIsNeitherRemovedNorReplaced) {
    const std::string day = pathOf("day.Sim");
    fs::create_directory(fsPath(detailsFileName(day)));
    EXPECT_EQ(saveDayDetails(systemHostFiles(), day, DayDetails{}), kAccessDenied);
    EXPECT_EQ(saveDayDetails(systemHostFiles(), day, DayDetails{"A", "", "", "", ""}),
              kAccessDenied);
    EXPECT_TRUE(fs::is_directory(fsPath(detailsFileName(day))));
}

// The disk fills during the write: the code names it, and the older file is as it was.
class FullDisk : public ForwardingHost {
public:
    int write(FileHandle file, const char* data, std::size_t size) override {
        real_.write(file, data, size / 2);
#ifdef _WIN32
        return 112;  // ERROR_DISK_FULL
#else
        return ENOSPC;
#endif
    }
};

TEST_F(SavedDetails, AFailedWriteLeavesTheOlderFileWhole) {
    const std::string day = pathOf("day.Sim");
    const std::string old = R"({"site": "Old Street"})";
    writeFile(detailsFileName(day), old);
    FullDisk full;
    EXPECT_EQ(saveDayDetails(full, day, DayDetails{"Main Street", "", "", "", ""}), kDiskFull);
    EXPECT_EQ(readFile(detailsFileName(day)), old);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"day.Sim.json"}));
}

#ifndef _WIN32
// The details file keeps its permission bits over a save, as the day does.
TEST_F(SavedDetails, KeepThePermissionBits) {
    const std::string day = pathOf("day.Sim");
    writeFile(detailsFileName(day), R"({"site": "Old Street"})");
    ASSERT_EQ(::chmod(detailsFileName(day).c_str(), 0640), 0);
    ASSERT_EQ(saveDayDetails(systemHostFiles(), day, DayDetails{"Main Street", "", "", "", ""}), 0);
    struct stat facts {};
    ASSERT_EQ(::stat(detailsFileName(day).c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 07777, 0640u);
}
#endif

struct DateCase {
    const char* text;
    bool date;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CountDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(CountDates, AreRealCalendarDates) {
    EXPECT_EQ(isCountDate(GetParam().text), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountDates,
    ::testing::Values(
        DateCase{"2026-05-04", true}, DateCase{"2028-02-29", true}, DateCase{"2000-02-29", true},
        DateCase{"0001-01-01", true}, DateCase{"9999-12-31", true}, DateCase{"2026-02-29", false},
        DateCase{"1900-02-29", false}, DateCase{"2026-04-31", false}, DateCase{"2026-13-01", false},
        DateCase{"2026-00-10", false}, DateCase{"2026-05-00", false}, DateCase{"0000-01-01", false},
        DateCase{"2026-5-4", false}, DateCase{"2026-05-04 ", false}, DateCase{"2026/05/04", false},
        DateCase{"+026-05-04", false}, DateCase{"", false}));

struct NameCase {
    const char* path;
    const char* date;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class DatesInNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(DatesInNames, AreFoundInTheFileNameAlone) {
    EXPECT_EQ(countDateInFileName(GetParam().path), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatesInNames,
    ::testing::Values(NameCase{"2026-05-04.Sim", "2026-05-04"},
                      NameCase{"/home/ana/counts/site-4 2026-05-04.Sim", "2026-05-04"},
                      NameCase{"site_2026-05-04_north.Sim", "2026-05-04"},
                      NameCase{"2026-02-30 then 2026-03-01.Sim", "2026-03-01"},
                      NameCase{"12026-05-04.Sim", ""}, NameCase{"2026-05-041.Sim", ""},
                      NameCase{"2026-05-04/day.Sim", ""}, NameCase{"day.Sim", ""},
                      NameCase{"2026-05.Sim", ""}, NameCase{"", ""}));

TEST(DetailsAsLoadedTest, TheFilesNameGivesTheDateOnlyWithoutUsableDetails) {
    DetailsReading none;
    EXPECT_EQ(detailsAsLoaded(none, "site/2026-05-04.Sim").countDate, "2026-05-04");

    DetailsReading faulty;
    faulty.found = true;
    faulty.fault = "it is not JSON (line 1, column 1)";
    const DayDetails fromFaulty = detailsAsLoaded(faulty, "site/2026-05-04.Sim");
    EXPECT_EQ(fromFaulty.countDate, "2026-05-04");
    EXPECT_EQ(fromFaulty.site, "");

    DetailsReading read;
    read.found = true;
    read.details.site = "Main Street";
    const DayDetails fromFile = detailsAsLoaded(read, "site/2026-05-04.Sim");
    EXPECT_EQ(fromFile.site, "Main Street");
    EXPECT_EQ(fromFile.countDate, "") << "a details file's empty date is the day's";
}

}  // namespace
