// The days in a SQLite database, so that a year of sites is one file that the sqlite3 shell, a
// GIS or a spreadsheet's database connection can query:
//
//     days(file TEXT PRIMARY KEY, site TEXT, count_date TEXT, direction TEXT, notes TEXT)
//     counts(file TEXT, hour INTEGER, cars INTEGER, people INTEGER, PRIMARY KEY(file, hour))
//
// `file` is the day's name as given (as the CSV of `export` has it), a detail that is not set is
// NULL, and a day has its 24 hours in `counts`. A day already in the database has its rows
// replaced, never doubled. Everything a run writes is one transaction, from the tables it makes
// to the last day: a failure or a kill at any moment leaves the database exactly as it was,
// which SQLite's journal makes sure of (the next program that opens it rolls a killed run back).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/day_details.h"
#include "core/hour_table.h"

class HostFiles;
struct sqlite3;
struct sqlite3_stmt;

class DayDatabase {
public:
    // Opens the database `path` (made when missing) and begins the run's transaction, holding
    // the database's write lock until the end; makes the two tables where they are missing.
    // Nothing when it cannot, with the reason in `fault` (SQLite's own words, such as "file is
    // not a database", or Load's, such as "File access denied" for a name that is a folder,
    // a device or a FIFO).
    static std::unique_ptr<DayDatabase> open(HostFiles& host, const std::string& path,
                                             std::string& fault);

    // Rolls back whatever was not committed.
    ~DayDatabase();
    DayDatabase(const DayDatabase&) = delete;
    DayDatabase& operator=(const DayDatabase&) = delete;

    // Puts the day `file`, with the details Load takes for it and its counts, in place of any
    // rows of that file. False with SQLite's reason in `fault`; the run is then to be given up.
    bool put(std::string_view file, const DayDetails& details, const HourTable& table,
             std::string& fault);

    // Commits the run. False with the reason in `fault`; the database is then as it was.
    bool commit(std::string& fault);

    // How long the run waits for another program's write lock (such as another run's) before it
    // gives up with "database is locked".
    static constexpr int kLockWaitMs = 2000;

private:
    DayDatabase() = default;
    bool prepare(std::string& fault);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* putDay_ = nullptr;
    sqlite3_stmt* clearCounts_ = nullptr;
    sqlite3_stmt* putCount_ = nullptr;
};
