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

}  // namespace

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
    const std::string& name = row.Fields[columns.File];
    auto at = index_.find(name);
    if (at == index_.end()) {
        ImportedDay& added = days_.emplace_back();
        added.Name = name;
        added.FirstLine = row.Line;
        at = index_.emplace(added.Name, days_.size() - 1).first;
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
    std::string missing;
    for (int h = 1; h <= kHours; ++h) {
        if (day.Seen & (1u << (h - 1))) continue;
        if (!missing.empty()) missing += ", ";
        missing += std::to_string(h);
    }
    return missing;
}

void ImportedDays::Seal() { std::unordered_map<std::string_view, std::size_t>().swap(index_); }
