// Moving the hourly counts table into the day's texts, and preparing blank cells.
#include "core/counts_table.h"

#include "core/number_texts.h"

TextWrites tableTexts(const HourTable& table) {
    TextWrites writes;
    writes.reserve(kCellCount);
    for (int h = 1; h <= kHours; ++h) {
        for (const Series& series : kDaySeries) {
            writes.push_back({{h, series.id}, integerToText(table[h].*series.count)});
        }
    }
    return writes;
}

void showTable(DayDocument& day, ChangeKind why) { day.change(why, tableTexts(day.table)); }

void clearTable(DayDocument& day) {
    for (HourEntry& hour : day.table) hour = HourEntry{};
    showTable(day, ChangeKind::Clear);
    day.clearRefused();
}

void fillBlankCellsIn(DayDocument& day) {
    TextWrites writes;
    for (int index = 0; index < kCellCount; ++index) {
        if (day.texts()[index].empty()) writes.push_back({cellAt(index), "0"});
    }
    if (!writes.empty()) day.change(ChangeKind::Rewrite, std::move(writes));
}
