#include "core/day_document.h"

#include <utility>

DayDocument::DayDocument() : exchange_([this](TextWrites& writes) { exchange(writes); }) {}

void DayDocument::change(ChangeKind kind, TextWrites writes) {
    std::vector<CellId> written;
    if (kind != ChangeKind::Typing && observer_) {
        for (const TextWrite& write : writes) written.push_back(write.cell);
    }
    if (history_) {
        history_->record(kind, std::move(writes), exchange_);
    } else {
        exchange(writes);
    }
    if (!written.empty()) observer_->textsWritten(written);
}

// Texts are swapped, never copied, so that a document pasted into a cell by mistake costs no more
// to change, undo or redo than a count.
void DayDocument::exchange(TextWrites& writes) {
    for (TextWrite& write : writes) {
        std::string& cell = texts_[CellIndex(write.cell)];
        cell.swap(write.text);
        if (observer_ && cell != write.text) observer_->textChanged(write.cell);
    }
}
