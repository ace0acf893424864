// The days of a CSV as import gathers them, row by row: the rows of one name make one day, each
// of its 24 hours once, each count a whole number of 32 bits. A day holds its counts and its
// name, nothing of the CSV's text, so that memory grows with the days and not with the bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/csv.h"
#include "core/day_details.h"
#include "core/day_series.h"
#include "core/hour_table.h"

// The columns of the day's details that export writes, in this order, after the counts. A CSV
// of an older export has none of them; one that has some has the others empty.
inline constexpr std::array<std::string_view, 4> kDetailColumns = {"site", "count_date",
                                                                   "direction", "notes"};
inline constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

struct ImportedDay {
    std::string name;     // as the CSV gives it
    std::string details;  // the details' columns, each ended by a NUL; empty when the CSV has none
    std::size_t firstLine = 0;
    std::uint32_t seen = 0;  // bit h - 1 for hour h
    HourTable table;

    DayDetails detailsOf() const;
};

// Where the header has each column, and how many it has.
struct CsvColumns {
    std::size_t file = 0;
    std::size_t hour = 0;
    std::array<std::size_t, kSeriesCount> series{};  // in the order of kDaySeries
    std::array<std::size_t, kDetailColumns.size()> details{kNoColumn, kNoColumn, kNoColumn,
                                                           kNoColumn};
    std::size_t count = 0;

    bool hasDetails() const;
};

// Finds the columns in a header row; gives the names of the columns it lacks (the details'
// columns are not needed).
std::vector<std::string_view> findColumns(const std::vector<std::string>& header,
                                          CsvColumns& columns);

class ImportedDays {
public:
    // Takes one row; the fault in words when it is wrong (and nothing of it is kept). A day's
    // details must be the same on every row of it.
    std::string take(const CsvRecord& row, const CsvColumns& columns);

    // The hours a day lacks, as "hour 24", "hours 1 and 24" or "hours 1, 5 and 13 to 24";
    // empty when it has all.
    static std::string missingHours(const ImportedDay& day);

    // The days in the order their first rows came. A deque, so that the names the index points
    // into never move.
    const std::deque<ImportedDay>& days() const { return days_; }

    // Frees the index by name once every row is in.
    void seal();

private:
    std::deque<ImportedDay> days_;
    std::unordered_map<std::string_view, std::size_t> index_;
};
