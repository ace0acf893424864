#include "gui/change_texts_command.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <utility>

namespace {

// The step's name, which the cell menu's Undo and Redo show after Qt's own words ("Undo Paste").
QString stepName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Typing:
            return QCoreApplication::translate("ChangeTextsCommand", "Typing");
        case ChangeKind::Paste:
            return QCoreApplication::translate("ChangeTextsCommand", "Paste");
        case ChangeKind::Delete:
            return QCoreApplication::translate("ChangeTextsCommand", "Delete");
        case ChangeKind::Cut:
            return QCoreApplication::translate("ChangeTextsCommand", "Cut");
        case ChangeKind::Clear:
            return QCoreApplication::translate("ChangeTextsCommand", "Clear");
        case ChangeKind::Load:
            return QCoreApplication::translate("ChangeTextsCommand", "Load");
        case ChangeKind::Rewrite:
            break;
    }
    return QString();
}

}  // namespace

ChangeTextsCommand::ChangeTextsCommand(const DayDocument& day, ChangeKind kind, TextWrites writes,
                                       DayDocument::Exchange exchange, Exchanged exchanged)
    : day_(day),
      kind_(kind),
      writes_(std::move(writes)),
      exchange_(std::move(exchange)),
      exchanged_(std::move(exchanged)) {
    setText(stepName(kind));
    dropUnchanged();
}

ChangeTextsCommand::ChangeTextsCommand(ChangeTextsCommand&& step)
    : QUndoCommand(step.text()),
      day_(step.day_),
      kind_(step.kind_),
      writes_(std::move(step.writes_)),
      exchange_(std::move(step.exchange_)),
      exchanged_(std::move(step.exchanged_)) {
    step.writes_.clear();
}

std::size_t ChangeTextsCommand::heldBytes() const {
    std::size_t bytes = 0;
    for (const TextWrite& write : writes_) bytes += write.text.size();
    return bytes;
}

// A cell whose text not in the day is the one it holds is no change: before the change is made
// it would write what is there, once made it has nothing to put back.
void ChangeTextsCommand::dropUnchanged() {
    std::erase_if(writes_,
                  [this](const TextWrite& write) { return write.text == day_.text(write.cell); });
}

// QUndoStack deletes the later command once it has joined, so its texts are moved over: a
// document the check rewrote to a count is not copied.
bool ChangeTextsCommand::mergeWith(const QUndoCommand* other) {
    auto* later = const_cast<ChangeTextsCommand*>(static_cast<const ChangeTextsCommand*>(other));
    if (later->kind_ != ChangeKind::Rewrite || kind_ == ChangeKind::Rewrite) return false;
    // Both are made: each holds the texts its cells had before it. A cell this step changed
    // keeps the text it had before this step; the others come in with the text before the later.
    for (TextWrite& write : later->writes_) {
        const auto same = [&](const TextWrite& mine) { return mine.cell == write.cell; };
        if (std::none_of(writes_.begin(), writes_.end(), same)) writes_.push_back(std::move(write));
    }
    // A cell back to the text it had before this step is no change any more.
    dropUnchanged();
    setObsolete(writes_.empty());
    return true;
}

void ChangeTextsCommand::exchange() {
    exchange_(writes_);
    if (!exchanged_) return;
    std::vector<CellId> cells;
    cells.reserve(writes_.size());
    for (const TextWrite& write : writes_) cells.push_back(write.cell);
    exchanged_(cells);
}

void ChangeTextsCommand::undo() { exchange(); }

void ChangeTextsCommand::redo() { exchange(); }
