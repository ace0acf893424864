// Moving the hourly counts table into the day's texts, and preparing blank cells.
#include "core/counts_table.h"

#include "core/number_texts.h"

TextWrites TableTexts(const HourTable& table) {
    TextWrites writes;
    writes.reserve(kCellCount);
    for (int h = 1; h <= kHours; ++h) {
        for (const Series& series : kDaySeries) {
            writes.push_back({{h, series.id}, IntegerToText(table[h].*series.count)});
        }
    }
    return writes;
}

void ShowTable(DayDocument& day, ChangeKind why) { day.change(why, TableTexts(day.table)); }

void ClearTable(DayDocument& day) {
    for (HourEntry& hour : day.table) hour = HourEntry{};
    ShowTable(day, ChangeKind::Clear);
    day.clearRefused();
}

void FillBlankCells(DayDocument& day) {
    TextWrites writes;
    for (int index = 0; index < kCellCount; ++index) {
        if (day.texts()[index].empty()) writes.push_back({CellAt(index), "0"});
    }
    if (!writes.empty()) day.change(ChangeKind::Rewrite, std::move(writes));
}
