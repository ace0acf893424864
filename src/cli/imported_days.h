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
#include "core/day_series.h"
#include "core/hour_table.h"

struct ImportedDay {
    std::string Name;  // as the CSV gives it
    std::size_t FirstLine = 0;
    std::uint32_t Seen = 0;  // bit h - 1 for hour h
    HourTable Table;
};

// Where the header has each column, and how many it has.
struct CsvColumns {
    std::size_t File = 0;
    std::size_t Hour = 0;
    std::array<std::size_t, kSeriesCount> Series{};  // in the order of kDaySeries
    std::size_t Count = 0;
};

// Finds the columns in a header row; gives the names of the columns it lacks.
std::vector<std::string_view> FindColumns(const std::vector<std::string>& header,
                                          CsvColumns& columns);

class ImportedDays {
public:
    // Takes one row; the fault in words when it is wrong (and nothing of it is kept).
    std::string Take(const CsvRecord& row, const CsvColumns& columns);

    // The hours a day lacks, as "1, 5, 24"; empty when it has all.
    static std::string MissingHours(const ImportedDay& day);

    // The days in the order their first rows came. A deque, so that the names the index points
    // into never move.
    const std::deque<ImportedDay>& Days() const { return days_; }

    // Frees the index by name once every row is in.
    void Seal();

private:
    std::deque<ImportedDay> days_;
    std::unordered_map<std::string_view, std::size_t> index_;
};
