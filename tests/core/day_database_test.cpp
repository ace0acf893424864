// The days in a SQLite database: the two tables as they are queried, a day's rows replaced and
// never doubled, the totals a query gives against the day's own, and a database left as it was
// by a fault or by a kill in the middle of a run.
#include "core/day_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bounded_run.h"
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/day_series.h"
#include "core/day_summary.h"
#include "core/host_files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// A day as it goes into the database.
struct Day {
    std::string file;
    DayDetails details;
    HourTable table;
};

Day dayOf(const std::string& file, const std::string& site, const std::string& date, int base) {
    Day day{file, {}, {}};
    day.details.site = site;
    day.details.countDate = date;
    for (int h = 1; h <= kHours; ++h) day.table[h] = {base + h, base * 2 + h};
    return day;
}

// One run: every day put, then committed. The fault of the step that failed; empty when none did.
std::string written(const std::string& path, const std::vector<Day>& days) {
    std::string fault;
    const std::unique_ptr<DayDatabase> database = DayDatabase::open(systemHostFiles(), path, fault);
    if (!database) return "open: " + fault;
    for (const Day& day : days) {
        if (!database->put(day.file, day.details, day.table, fault)) return "put: " + fault;
    }
    if (!database->commit(fault)) return "commit: " + fault;
    return {};
}

// The rows a query gives, every value as its text and NULL as "NULL"; a failed query gives one
// row with its error. Opened for writing, as any program that opens the database would, so that
// it can roll back what a killed run left.
using Rows = std::vector<std::vector<std::string>>;

Rows query(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    Rows rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        rows.push_back({"cannot open: " + std::string(sqlite3_errmsg(db))});
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        rows.push_back({"cannot query: " + std::string(sqlite3_errmsg(db))});
    }
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const auto* text = sqlite3_column_text(statement, c);
            row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Everything the two tables hold, in order.
Rows content(const std::string& path) {
    Rows rows = query(path, "SELECT * FROM days ORDER BY file");
    const Rows counts = query(path, "SELECT * FROM counts ORDER BY file, hour");
    rows.insert(rows.end(), counts.begin(), counts.end());
    return rows;
}

// What the tables must hold for these days, the last of each file's name kept.
Rows expected(const std::vector<Day>& days) {
    std::map<std::string, Day> latest;
    for (const Day& day : days) latest.insert_or_assign(day.file, day);
    const auto text = [](const std::string& detail) { return detail.empty() ? "NULL" : detail; };
    Rows rows;
    for (const auto& [file, day] : latest) {
        rows.push_back({file, text(day.details.site), text(day.details.countDate),
                        text(day.details.direction), text(day.details.notes)});
    }
    for (const auto& [file, day] : latest) {
        for (int h = 1; h <= kHours; ++h) {
            rows.push_back({file, std::to_string(h), std::to_string(day.table[h].cars),
                            std::to_string(day.table[h].people)});
        }
    }
    return rows;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DayDatabaseTest : public InTempFolder {};

// ---- Twice over the same and over changed days -------------------------------------------------

struct SecondRunCase {
    const char* name;
    std::vector<Day> second;
};

void PrintTo(const SecondRunCase& c, std::ostream* out) { *out << c.name; }

class SecondRunTest : public DayDatabaseTest,
                      public ::testing::WithParamInterface<SecondRunCase> {};

const std::vector<Day> kFirstRun = {
    dayOf("site-4/2026-05-04.Sim", "Main Street", "2026-05-04", 10),
    dayOf("site-4/2026-05-05.Sim", "Main Street", "2026-05-05", 20)};

TEST_P(SecondRunTest, ReplacesTheRowsOfEachDayItWrites) {
    const std::string path = pathOf("year.db");
    ASSERT_EQ(written(path, kFirstRun), "");
    ASSERT_EQ(content(path), expected(kFirstRun));
    ASSERT_EQ(written(path, GetParam().second), "");
    std::vector<Day> both = kFirstRun;
    both.insert(both.end(), GetParam().second.begin(), GetParam().second.end());
    EXPECT_EQ(content(path), expected(both));
}

Day changed() {
    Day day = dayOf("site-4/2026-05-04.Sim", "Main St.", "", 500);
    day.details.direction = "Northbound";
    day.details.notes = "Rain at noon.\nCounted again.";
    return day;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SecondRunTest,
    ::testing::Values(SecondRunCase{"TheSameDaysAgain", kFirstRun},
                      SecondRunCase{"ADayChanged", {changed()}},
                      SecondRunCase{
                          "ChangedAndNewDays",
                          {dayOf("site-5/2026-05-04.Sim", "", "2026-05-04", 7), changed(),
                           dayOf("site-4/2026-05-05.Sim", "Main Street", "2026-05-05", 21)}},
                      SecondRunCase{"OneDayTwiceInARun",
                                    {dayOf("new.Sim", "A", "", 1), dayOf("new.Sim", "B", "", 2)}}));

// ---- What a query gives ------------------------------------------------------------------------

TEST_F(DayDatabaseTest, TotalsOfAQueryAreTheDaysOwn) {
    std::vector<Day> days = {dayOf("a.Sim", "", "", 0), dayOf("b.Sim", "", "", 1000)};
    Day extremes{"c.Sim", {}, {}};
    for (int h = 1; h <= kHours; ++h) extremes.table[h] = {kMin32, kMax32};
    days.push_back(extremes);
    const std::string path = pathOf("year.db");
    ASSERT_EQ(written(path, days), "");

    Rows expected;
    for (const Day& day : days) {
        std::vector<std::string>& row = expected.emplace_back(1, day.file);
        for (const Series& series : kDaySeries) {
            row.push_back(wholeText(summarise(countsOf(day.table, series)).total));
        }
    }
    EXPECT_EQ(query(path,
                    "SELECT file, sum(cars), sum(people) FROM counts GROUP BY file "
                    "ORDER BY file"),
              expected);
    EXPECT_EQ(query(path, "SELECT typeof(hour), typeof(cars), count(*) FROM counts GROUP BY 1, 2"),
              (Rows{{"integer", "integer", "72"}}));
}

TEST_F(DayDatabaseTest, ADatabaseOfOtherTablesKeepsThem) {
    const std::string path = pathOf("gis.db");
    ASSERT_EQ(written(path, {}), "");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE sites(name TEXT, x REAL, y REAL);"
                           "INSERT INTO sites VALUES('Main Street', 7.1, 50.2);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(written(path, kFirstRun), "");
    EXPECT_EQ(query(path, "SELECT name FROM sites"), (Rows{{"Main Street"}}));
    EXPECT_EQ(content(path), expected(kFirstRun));
}

// ---- Faults ------------------------------------------------------------------------------------

struct FaultCase {
    const char* name;
    // Makes what stands at the database's name before the run.
    void (*make)(const std::string& path);
    const char* fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultTest : public DayDatabaseTest, public ::testing::WithParamInterface<FaultCase> {};

// The bytes of the file, or of each file in a folder, in order.
std::string snapshot(const std::string& path) {
    if (!fs::is_directory(path)) return fs::exists(path) ? readWhole(path) : "none";
    std::string all = "folder:";
    for (const auto& entry : fs::directory_iterator(path)) all += entry.path().filename().string();
    return all;
}

TEST_P(FaultTest, LeavesTheDatabaseAsItWas) {
    const std::string path = pathOf("year.db");
    GetParam().make(path);
    const std::string before = snapshot(path);
    const std::string journal = path + "-journal";
    EXPECT_EQ(written(path, kFirstRun), GetParam().fault);
    EXPECT_EQ(snapshot(path), before);
    EXPECT_FALSE(fs::exists(journal));
}

void makeText(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "site,days\r\nMain Street,7\r\n";
}
void makeFolder(const std::string& path) { fs::create_directory(path); }
// A table `days` of another program, without the columns of ours.
void makeOtherDays(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE days(file TEXT PRIMARY KEY, weather TEXT)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(FaultCase{"NotADatabase", makeText, "open: file is not a database"},
                      FaultCase{"AFolder", makeFolder, "open: File access denied"},
                      FaultCase{"ATableOfAnotherShape", makeOtherDays,
                                "open: table days has no column named site"}));

TEST_F(DayDatabaseTest, AMissingFolderIsNoDatabase) {
    EXPECT_EQ(written(pathOf("gone/year.db"), kFirstRun), "open: unable to open database file");
    EXPECT_FALSE(fs::exists(pathOf("gone")));
}

// A run of another program holding the write lock: this one waits for it, then gives up without
// having written anything.
TEST_F(DayDatabaseTest, ALockHeldElsewhereStopsTheRunBeforeItWrites) {
    const std::string path = pathOf("year.db");
    ASSERT_EQ(written(path, kFirstRun), "");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(written(path, {changed()}), "open: database is locked");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(content(path), expected(kFirstRun));
}

#ifndef _WIN32
// SQLite reads a name that begins with "file:" as a URI, whose "?mode=memory" would keep the
// days in memory only and lose them at the end: the name is a file's here, as everywhere else.
TEST_F(DayDatabaseTest, ANameLikeAUriIsAFilesName) {
    ASSERT_EQ(written("file:year.db?mode=memory", kFirstRun), "");
    EXPECT_EQ(content(pathOf("file:year.db?mode=memory")), expected(kFirstRun));
}

// ---- A kill in the middle of a run -------------------------------------------------------------

// Enough days that SQLite writes pages of the run into the database before the commit (its
// cache holds about 2 MiB), so that only the journal can bring the old content back.
constexpr int kDaysBeforeTheKill = 30000;

// Kills and reaps the child when the case ends before it has reaped it.
struct ChildKilledAtEnd {
    pid_t pid;
    bool reaped = false;
    ~ChildKilledAtEnd() {
        if (reaped) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

TEST_F(DayDatabaseTest, AKillInTheMiddleOfARunLeavesTheDatabaseAsItWas) {
    const std::string path = pathOf("year.db");
    ASSERT_EQ(written(path, kFirstRun), "");
    const std::string before = readBytes(path);

    const pid_t child = ::fork();
    if (child == 0) {
        std::string fault;
        const auto database = DayDatabase::open(systemHostFiles(), path, fault);
        if (!database) ::_exit(2);
        for (int d = 0; d < kDaysBeforeTheKill; ++d) {
            const Day day = dayOf("day-" + std::to_string(d) + ".Sim", "Main Street", "", d);
            if (!database->put(day.file, day.details, day.table, fault)) ::_exit(3);
        }
        ::raise(SIGSTOP);
        ::_exit(4);  // never reached: the test kills it
    }
    ASSERT_GT(child, 0);
    // A failed check below ends the case; the stopped child goes with it.
    ChildKilledAtEnd guard{child};
    int status = 0;
    const bool answered = stoppedOrEndedInTime(child, status);
    guard.reaped = !answered || !WIFSTOPPED(status);
    ASSERT_TRUE(answered) << "the run hung";
    ASSERT_TRUE(WIFSTOPPED(status)) << "the run ended before the kill, status " << status;
    ASSERT_NE(readBytes(path), before) << "the run had written nothing into the database yet";
    ASSERT_TRUE(fs::exists(path + "-journal"));
    ::kill(child, SIGKILL);
    guard.reaped = ::waitpid(child, &status, 0) == child;
    ASSERT_TRUE(guard.reaped);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The next program to open it (a reader too) rolls the killed run back.
    EXPECT_EQ(content(path), expected(kFirstRun));
    EXPECT_EQ(readBytes(path), before);
    // And the next run goes on from there.
    ASSERT_EQ(written(path, {changed()}), "");
    std::vector<Day> both = kFirstRun;
    both.push_back(changed());
    EXPECT_EQ(content(path), expected(both));
}
#endif

}  // namespace
