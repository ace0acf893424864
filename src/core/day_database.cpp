#include "core/day_database.h"

#include <sqlite3.h>

#include "core/day_series.h"
#include "core/failure_codes.h"
#include "core/host_files.h"
#include "core/text_files.h"

namespace {

constexpr const char* kMakeTables =
    "CREATE TABLE IF NOT EXISTS days(file TEXT PRIMARY KEY, site TEXT, count_date TEXT, "
    "direction TEXT, notes TEXT);"
    "CREATE TABLE IF NOT EXISTS counts(file TEXT, hour INTEGER, cars INTEGER, people INTEGER, "
    "PRIMARY KEY(file, hour));";
constexpr const char* kPutDay =
    "INSERT OR REPLACE INTO days(file, site, count_date, direction, notes) "
    "VALUES(?1, ?2, ?3, ?4, ?5)";
// A day's hours are replaced as a whole: rows of other hours, put there by another program,
// would otherwise stay with the new ones.
constexpr const char* kClearCounts = "DELETE FROM counts WHERE file = ?1";
constexpr const char* kPutCount =
    "INSERT INTO counts(file, hour, cars, people) VALUES(?1, ?2, ?3, ?4)";

// SQLite takes a name beginning with "file:" as a URI, whose query may name another way of
// storing the database (a memory database, another VFS) instead of the file: written as a path
// in the current folder, the same name is only a file's.
std::string plainFileName(const std::string& path) {
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

// A detail that is not set is NULL, as SQL has "unknown".
int bindDetail(sqlite3_stmt* statement, int index, const std::string& detail) {
    return detail.empty() ? sqlite3_bind_null(statement, index)
                          : bindText(statement, index, detail);
}

// Runs a statement that gives no rows, then readies it for its next values.
bool runOnce(sqlite3_stmt* statement) {
    const int done = sqlite3_step(statement);
    sqlite3_reset(statement);
    return done == SQLITE_DONE;
}

}  // namespace

std::unique_ptr<DayDatabase> DayDatabase::open(HostFiles& host, const std::string& path,
                                               std::string& fault) {
    // Only a regular file holds a database; a device or a FIFO is refused before SQLite opens
    // it, as Save refuses it.
    FileKind kind = FileKind::Regular;
    const int inspected = host.inspect(path, kind);
    if (inspected == 0 && kind != FileKind::Regular) {
        fault = IoFailure::messageFor(kAccessDenied);
        return nullptr;
    }
    std::unique_ptr<DayDatabase> database(new DayDatabase);
    const int opened = sqlite3_open_v2(plainFileName(path).c_str(), &database->db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        fault = database->db_ ? sqlite3_errmsg(database->db_) : sqlite3_errstr(opened);
        return nullptr;
    }
    sqlite3_extended_result_codes(database->db_, 1);
    sqlite3_busy_timeout(database->db_, kLockWaitMs);
    // The write lock from the start: a run that cannot have it fails before it has done any work.
    if (sqlite3_exec(database->db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(database->db_, kMakeTables, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !database->prepare(fault)) {
        if (fault.empty()) fault = sqlite3_errmsg(database->db_);
        return nullptr;
    }
    return database;
}

bool DayDatabase::prepare(std::string& fault) {
    const auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
               SQLITE_OK;
    };
    if (prepare(kPutDay, putDay_) && prepare(kClearCounts, clearCounts_) &&
        prepare(kPutCount, putCount_)) {
        return true;
    }
    fault = sqlite3_errmsg(db_);
    return false;
}

DayDatabase::~DayDatabase() {
    sqlite3_finalize(putDay_);
    sqlite3_finalize(clearCounts_);
    sqlite3_finalize(putCount_);
    if (db_ && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db_);
}

bool DayDatabase::put(std::string_view file, const DayDetails& details, const HourTable& table,
                      std::string& fault) {
    bool done = bindText(putDay_, 1, file) == SQLITE_OK &&
                bindDetail(putDay_, 2, details.site) == SQLITE_OK &&
                bindDetail(putDay_, 3, details.countDate) == SQLITE_OK &&
                bindDetail(putDay_, 4, details.direction) == SQLITE_OK &&
                bindDetail(putDay_, 5, details.notes) == SQLITE_OK && runOnce(putDay_) &&
                bindText(clearCounts_, 1, file) == SQLITE_OK && runOnce(clearCounts_) &&
                bindText(putCount_, 1, file) == SQLITE_OK;
    for (int h = 1; done && h <= kHours; ++h) {
        done = sqlite3_bind_int(putCount_, 2, h) == SQLITE_OK &&
               sqlite3_bind_int(putCount_, 3, table[h].cars) == SQLITE_OK &&
               sqlite3_bind_int(putCount_, 4, table[h].people) == SQLITE_OK && runOnce(putCount_);
    }
    if (!done) fault = sqlite3_errmsg(db_);
    return done;
}

bool DayDatabase::commit(std::string& fault) {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    fault = sqlite3_errmsg(db_);
    // A commit that failed may leave the transaction open: it is rolled back, not retried.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}
