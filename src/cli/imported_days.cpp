#include "cli/imported_days.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "cli/messages.h"
#include "core/grid_shape.h"

namespace {

// A decimal whole number in 32 bits, with an optional "-": the counts export writes.
bool ReadWholeNumber(const std::string& text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const char* digits = text.data() + (!text.empty() && text[0] == '-' ? 1 : 0);
    if (digits == end) return false;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// The details' columns of a row, each ended by a NUL; empty when the CSV has none.
std::string PackedDetails(const CsvRecord& row, const CsvColumns& columns) {
    std::string packed;
    if (!columns.HasDetails()) return packed;
    for (const std::size_t column : columns.Details) {
        if (column != kNoColumn) packed += row.Fields[column];
        packed += '\0';
    }
    return packed;
}

// The details' columns one by one, from their packed form.
std::array<std::string_view, kDetailColumns.size()> Unpacked(std::string_view packed) {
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

DayDetails ImportedDay::DetailsOf() const {
    const auto values = Unpacked(Details);
    DayDetails details;
    details.site = values[0];
    details.countDate = values[1];
    details.direction = values[2];
    details.notes = values[3];
    return details;
}

bool CsvColumns::HasDetails() const {
    return std::any_of(Details.begin(), Details.end(),
                       [](std::size_t column) { return column != kNoColumn; });
}

std::vector<std::string_view> FindColumns(const std::vector<std::string>& header,
                                          CsvColumns& columns) {
    std::vector<std::pair<std::string_view, std::size_t*>> wanted = {{"file", &columns.File},
                                                                     {"hour", &columns.Hour}};
    for (std::size_t s = 0; s < kDaySeries.size(); ++s) {
        wanted.emplace_back(kDaySeries[s].column, &columns.Series[s]);
    }
    std::vector<std::string_view> missing;
    for (const auto& [name, index] : wanted) {
        const auto at = std::find(header.begin(), header.end(), name);
        *index = static_cast<std::size_t>(at - header.begin());
        if (at == header.end()) missing.push_back(name);
    }
    for (std::size_t d = 0; d < kDetailColumns.size(); ++d) {
        const auto at = std::find(header.begin(), header.end(), kDetailColumns[d]);
        columns.Details[d] =
            at == header.end() ? kNoColumn : static_cast<std::size_t>(at - header.begin());
    }
    columns.Count = header.size();
    return missing;
}

std::string ImportedDays::Take(const CsvRecord& row, const CsvColumns& columns) {
    if (row.Fields.size() != columns.Count) {
        return "the row has " + std::to_string(row.Fields.size()) + " columns, the header " +
               std::to_string(columns.Count);
    }
    std::int32_t hour = 0;
    const std::string& hourText = row.Fields[columns.Hour];
    if (!ReadWholeNumber(hourText, hour) || hour < 1 || hour > kHours) {
        return "the hour " + InQuotes(hourText) + " is not a whole number from 1 to " +
               std::to_string(kHours);
    }
    HourEntry counts;
    for (std::size_t s = 0; s < kDaySeries.size(); ++s) {
        const std::string& text = row.Fields[columns.Series[s]];
        if (!ReadWholeNumber(text, counts.*kDaySeries[s].count)) {
            return "the count " + InQuotes(text) + " is not a whole number of 32 bits";
        }
    }
    std::string details = PackedDetails(row, columns);
    const std::string_view date = Unpacked(details)[1];
    if (!date.empty() && !IsCountDate(date)) {
        return "the count date " + InQuotes(date) + " is not a date as YYYY-MM-DD";
    }
    const std::string& name = row.Fields[columns.File];
    auto at = index_.find(name);
    if (at == index_.end()) {
        ImportedDay& added = days_.emplace_back();
        added.Name = name;
        added.Details = std::move(details);
        added.FirstLine = row.Line;
        at = index_.emplace(added.Name, days_.size() - 1).first;
    } else if (days_[at->second].Details != details) {
        const ImportedDay& day = days_[at->second];
        const auto first = Unpacked(day.Details);
        const auto here = Unpacked(details);
        std::size_t d = 0;
        while (d + 1 < first.size() && first[d] == here[d]) ++d;
        return "the " + std::string(kDetailColumns[d]) + " " + InQuotes(here[d]) + " of " +
               InQuotes(name) + " differs from line " + std::to_string(day.FirstLine) + "'s " +
               InQuotes(first[d]);
    }
    ImportedDay& day = days_[at->second];
    const std::uint32_t bit = 1u << (hour - 1);
    if (day.Seen & bit)
        return "hour " + std::to_string(hour) + " of " + InQuotes(name) + " comes twice";
    day.Seen |= bit;
    day.Table[hour] = counts;
    return {};
}

std::string ImportedDays::MissingHours(const ImportedDay& day) {
    // Each run of missing hours, "7" or "13 to 24" (three or more).
    std::vector<std::string> runs;
    int missing = 0;
    for (int h = 1; h <= kHours; ++h) {
        if (day.Seen & (1u << (h - 1))) continue;
        ++missing;
        int last = h;
        while (last < kHours && !(day.Seen & (1u << last))) ++last;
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

void ImportedDays::Seal() { std::unordered_map<std::string_view, std::size_t>().swap(index_); }
