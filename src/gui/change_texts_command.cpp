#include "gui/change_texts_command.h"

#include <QString>
#include <algorithm>
#include <utility>

namespace {

QString StepName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Typing:
            return QStringLiteral("Typing");
        case ChangeKind::Paste:
            return QStringLiteral("Paste");
        case ChangeKind::Delete:
            return QStringLiteral("Delete");
        case ChangeKind::Cut:
            return QStringLiteral("Cut");
        case ChangeKind::Clear:
            return QStringLiteral("Clear");
        case ChangeKind::Load:
            return QStringLiteral("Load");
        case ChangeKind::Rewrite:
            break;
    }
    return QString();
}

}  // namespace

ChangeTextsCommand::ChangeTextsCommand(const DayDocument& day, ChangeKind kind, int session,
                                       TextWrites writes, DayDocument::Exchange exchange,
                                       Restored restored)
    : day_(day),
      kind_(kind),
      session_(session),
      writes_(std::move(writes)),
      exchange_(std::move(exchange)),
      restored_(std::move(restored)) {
    setText(StepName(kind));
    dropUnchanged();
}

// A cell whose text not in the day is the one it holds is no change: before the change is made
// it would write what is there, once made it has nothing to put back.
void ChangeTextsCommand::dropUnchanged() {
    std::erase_if(writes_,
                  [this](const TextWrite& write) { return write.text == day_.text(write.cell); });
}

bool ChangeTextsCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = static_cast<const ChangeTextsCommand*>(other);
    const bool joins = later->kind_ == ChangeKind::Rewrite ||
                       (session_ != 0 && later->session_ == session_ && later->kind_ == kind_);
    if (kind_ == ChangeKind::Rewrite || !joins) return false;
    // Both are made: each holds the texts its cells had before it. A cell this step changed
    // keeps the text it had before this step; the others come in with the text before the later.
    for (const TextWrite& write : later->writes_) {
        const auto same = [&](const TextWrite& mine) { return mine.cell == write.cell; };
        if (std::none_of(writes_.begin(), writes_.end(), same)) writes_.push_back(write);
    }
    // A cell back to the text it had before this step is no change any more.
    dropUnchanged();
    setObsolete(writes_.empty());
    return true;
}

void ChangeTextsCommand::exchange() {
    exchange_(writes_);
    if (!restored_) return;
    std::vector<CellId> cells;
    for (const TextWrite& write : writes_) cells.push_back(write.cell);
    restored_(cells);
}

void ChangeTextsCommand::undo() { exchange(); }

// The first redo is the change itself, made as the command is pushed; the later ones bring the
// step back, and show where.
void ChangeTextsCommand::redo() {
    if (!std::exchange(madeOnce_, true)) {
        exchange_(writes_);
        return;
    }
    exchange();
}
