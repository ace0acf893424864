// Moving the hourly counts table into the day's texts, and preparing blank cells.
#include "core/counts_table.h"

#include "core/main_state.h"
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

void ShowTable(MainState& state, ChangeKind why) {
    state.Day.change(why, TableTexts(state.Table));
}

void ClearTable(MainState& state) {
    for (HourEntry& hour : state.Table) hour = HourEntry{};
    ShowTable(state, ChangeKind::Clear);
    state.Day.clearRefused();
}

void FillBlankCells(MainState& state) {
    TextWrites writes;
    for (int index = 0; index < kCellCount; ++index) {
        if (state.Day.texts()[index].empty()) writes.push_back({CellAt(index), "0"});
    }
    if (!writes.empty()) state.Day.change(ChangeKind::Rewrite, std::move(writes));
}
