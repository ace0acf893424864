#include "core/day_document.h"

#include <algorithm>
#include <utility>

DayDocument::DayDocument() : exchange_([this](TextWrites& writes) { exchange(writes); }) {}

void DayDocument::change(ChangeKind kind, TextWrites writes) {
    if (kind != ChangeKind::Typing) {
        if (std::optional<TextWrite> typed = typedText()) {
            if (kind == ChangeKind::Rewrite) {
                std::erase_if(writes,
                              [&](const TextWrite& write) { return write.cell == typed->cell; });
            } else {
                takeTypedText(std::move(*typed));
            }
        }
    }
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

std::optional<TextWrite> DayDocument::typedText() const { return typed_ ? typed_() : std::nullopt; }

void DayDocument::takeTypedText(TextWrite write) {
    const CellId cell = write.cell;
    change(ChangeKind::Typing, {std::move(write)});
    if (observer_) observer_->textsWritten({cell});
}

// Texts are swapped, never copied, so that a document pasted into a cell by mistake costs no more
// to change, undo or redo than a count. A cell whose text changes loses its mark.
void DayDocument::exchange(TextWrites& writes) {
    for (TextWrite& write : writes) {
        const int index = cellIndex(write.cell);
        std::string& cell = texts_[index];
        cell.swap(write.text);
        if (cell == write.text) continue;
        refused_.reset(static_cast<std::size_t>(index));
        if (observer_) observer_->textChanged(write.cell);
    }
}

void DayDocument::markRefused(const CellMarks& cells) { setRefused(refused_ | cells); }

void DayDocument::clearRefused() { setRefused({}); }

void DayDocument::setRefused(const CellMarks& marks) {
    const CellMarks changed = refused_ ^ marks;
    refused_ = marks;
    if (!observer_) return;
    for (int index = 0; index < kCellCount; ++index) {
        if (changed.test(static_cast<std::size_t>(index))) observer_->refusalChanged(cellAt(index));
    }
}
