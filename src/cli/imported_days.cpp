#include "cli/imported_days.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "cli/messages.h"
#include "core/grid_shape.h"

namespace {

// A decimal whole number in 32 bits, with an optional "-": the counts export writes.
bool readWholeNumber(const std::string& text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const char* digits = text.data() + (!text.empty() && text[0] == '-' ? 1 : 0);
    if (digits == end) return false;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// The details' columns of a row, each ended by a NUL; empty when the CSV has none.
std::string packedDetails(const CsvRecord& row, const CsvColumns& columns) {
    std::string packed;
    if (!columns.hasDetails()) return packed;
    for (const std::size_t column : columns.details) {
        if (column != kNoColumn) packed += row.fields[column];
        packed += '\0';
    }
    return packed;
}

// The details' columns one by one, from their packed form.
std::array<std::string_view, kDetailColumns.size()> unpacked(std::string_view packed) {
    std::array<std::string_view, kDetailColumns.size()> values{};
    for (std::string_view& value : values) {
        const std::size_t end = packed.find('\0');
        if (end == std::string_view::npos) break;
        value = packed.substr(0, end);
        packed.remove_prefix(end + 1);
    }
    return values;
}

}  // namespace

DayDetails ImportedDay::detailsOf() const {
    const auto values = unpacked(details);
    DayDetails day;
    day.site = values[0];
    day.countDate = values[1];
    day.direction = values[2];
    day.notes = values[3];
    return day;
}

bool CsvColumns::hasDetails() const {
    return std::any_of(details.begin(), details.end(),
                       [](std::size_t column) { return column != kNoColumn; });
}

std::vector<std::string_view> findColumns(const std::vector<std::string>& header,
                                          CsvColumns& columns) {
    std::vector<std::pair<std::string_view, std::size_t*>> wanted = {{"file", &columns.file},
                                                                     {"hour", &columns.hour}};
    for (std::size_t s = 0; s < kDaySeries.size(); ++s) {
        wanted.emplace_back(kDaySeries[s].column, &columns.series[s]);
    }
    std::vector<std::string_view> missing;
    for (const auto& [name, index] : wanted) {
        const auto at = std::find(header.begin(), header.end(), name);
        *index = static_cast<std::size_t>(at - header.begin());
        if (at == header.end()) missing.push_back(name);
    }
    for (std::size_t d = 0; d < kDetailColumns.size(); ++d) {
        const auto at = std::find(header.begin(), header.end(), kDetailColumns[d]);
        columns.details[d] =
            at == header.end() ? kNoColumn : static_cast<std::size_t>(at - header.begin());
    }
    columns.count = header.size();
    return missing;
}

std::string ImportedDays::take(const CsvRecord& row, const CsvColumns& columns) {
    if (row.fields.size() != columns.count) {
        return "the row has " + std::to_string(row.fields.size()) + " columns, the header " +
               std::to_string(columns.count);
    }
    std::int32_t hour = 0;
    const std::string& hourText = row.fields[columns.hour];
    if (!readWholeNumber(hourText, hour) || hour < 1 || hour > kHours) {
        return "the hour " + inQuotes(hourText) + " is not a whole number from 1 to " +
               std::to_string(kHours);
    }
    HourEntry counts;
    for (std::size_t s = 0; s < kDaySeries.size(); ++s) {
        const std::string& text = row.fields[columns.series[s]];
        if (!readWholeNumber(text, counts.*kDaySeries[s].count)) {
            return "the count " + inQuotes(text) + " is not a whole number of 32 bits";
        }
    }
    std::string details = packedDetails(row, columns);
    const std::string_view date = unpacked(details)[1];
    if (!date.empty() && !isCountDate(date)) {
        return "the count date " + inQuotes(date) + " is not a date as YYYY-MM-DD";
    }
    const std::string& name = row.fields[columns.file];
    auto at = index_.find(name);
    if (at == index_.end()) {
        ImportedDay& added = days_.emplace_back();
        added.name = name;
        added.details = std::move(details);
        added.firstLine = row.line;
        at = index_.emplace(added.name, days_.size() - 1).first;
    } else if (days_[at->second].details != details) {
        const ImportedDay& day = days_[at->second];
        const auto first = unpacked(day.details);
        const auto here = unpacked(details);
        std::size_t d = 0;
        while (d + 1 < first.size() && first[d] == here[d]) ++d;
        return "the " + std::string(kDetailColumns[d]) + " " + inQuotes(here[d]) + " of " +
               inQuotes(name) + " differs from line " + std::to_string(day.firstLine) + "'s " +
               inQuotes(first[d]);
    }
    ImportedDay& day = days_[at->second];
    const std::uint32_t bit = 1u << (hour - 1);
    if (day.seen & bit)
        return "hour " + std::to_string(hour) + " of " + inQuotes(name) + " comes twice";
    day.seen |= bit;
    day.table[hour] = counts;
    return {};
}

std::string ImportedDays::missingHours(const ImportedDay& day) {
    // Each run of missing hours, "7" or "13 to 24" (three or more).
    std::vector<std::string> runs;
    int missing = 0;
    for (int h = 1; h <= kHours; ++h) {
        if (day.seen & (1u << (h - 1))) continue;
        ++missing;
        int last = h;
        while (last < kHours && !(day.seen & (1u << last))) ++last;
        if (last - h >= 2) {
            runs.push_back(std::to_string(h) + " to " + std::to_string(last));
            missing += last - h;
            h = last;
        } else {
            runs.push_back(std::to_string(h));
        }
    }
    if (runs.empty()) return {};
    std::string said = missing == 1 ? "hour " : "hours ";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (r > 0) said += r + 1 == runs.size() ? " and " : ", ";
        said += runs[r];
    }
    return said;
}

void ImportedDays::seal() { std::unordered_map<std::string_view, std::size_t>().swap(index_); }
