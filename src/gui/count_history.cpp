#include "gui/count_history.h"

#include <utility>

#include "gui/change_texts_command.h"

namespace {

// The stack hands out its commands as const only; every one of them is a step this history made
// and pushed, and the history may take it over.
ChangeTextsCommand& StepAt(QUndoStack& stack, int index) {
    return *const_cast<ChangeTextsCommand*>(
        static_cast<const ChangeTextsCommand*>(stack.command(index)));
}

}  // namespace

CountHistory::CountHistory(DayDocument& day, QObject* parent)
    : QObject(parent), day_(day), stack_(this) {
    stack_.setObjectName(QStringLiteral("countHistory"));
    stack_.setUndoLimit(kStepLimit);
    day_.setHistory(this);
}

CountHistory::~CountHistory() { day_.setHistory(nullptr); }

std::size_t CountHistory::heldBytes() const {
    std::size_t bytes = typing_ ? typing_->heldBytes() : 0;
    for (int index = 0; index < stack_.count(); ++index) {
        bytes += static_cast<const ChangeTextsCommand*>(stack_.command(index))->heldBytes();
    }
    return bytes;
}

void CountHistory::beginTyping() {
    finishTyping();
    session_ = ++lastSession_;
}

void CountHistory::endTyping() {
    finishTyping();
    session_ = 0;
}

void CountHistory::record(ChangeKind kind, TextWrites writes,
                          const DayDocument::Exchange& exchange) {
    const int session = kind == ChangeKind::Typing ? session_ : 0;
    auto change = step(kind, session, std::move(writes), exchange);
    if (kind == ChangeKind::Rewrite) return recordRewrite(std::move(change));
    if (session != 0) return recordTyping(std::move(change));
    // Any other change ends the open edit's step: the edit so far is a step before this one.
    finishTyping();
    if (change->changesNothing()) return;
    push(std::move(change));
}

std::unique_ptr<ChangeTextsCommand> CountHistory::step(ChangeKind kind, int session,
                                                       TextWrites writes,
                                                       const DayDocument::Exchange& exchange) {
    ChangeTextsCommand::Restored restored;
    if (kind != ChangeKind::Rewrite) {
        restored = [this](const std::vector<CellId>& cells) { emit cellsRestored(cells); };
    }
    return std::make_unique<ChangeTextsCommand>(day_, kind, session, std::move(writes), exchange,
                                                std::move(restored));
}

// A key typed into the open editor changes the day at once (the check reads what was typed), but
// the edit becomes a step only when its editor closes with the text changed: a push would throw
// away every step to redo, and an edit cancelled with Escape, or typed back to the text it had,
// has changed nothing.
void CountHistory::recordTyping(std::unique_ptr<ChangeTextsCommand> key) {
    if (key->changesNothing()) return;
    key->redo();
    if (typing_ && typing_->mergeWith(key.get())) return;
    finishTyping();
    typing_ = std::move(key);
}

void CountHistory::finishTyping() {
    if (!typing_) return;
    auto edit = std::move(typing_);
    edit->dropUnchanged();
    if (!edit->changesNothing()) push(std::move(edit));
}

// The check's rewrite (a real shown as its whole number, a word or a blank shown as the count the
// table keeps; Save's zeros in blank cells) follows the user's change before it and joins that
// change's step: undo goes back to the texts before the change, redo brings the rewritten texts.
// That step is the open edit's, or else the newest one, with nothing to redo. Otherwise there is
// no such step and the rewrite is made as no step:
//  - at start-up, or with every step undone, there is no step at all;
//  - after an undo the cells show the texts before a step that can still be redone: a push would
//    throw away every step to redo, and joining the step below would make that step's redo write
//    texts it never left. An edit opened then does not take the rewrite in either, so that it
//    stays no step when its own text ends as it was.
// Left out, a rewritten text can at worst come back by a later undo or redo as the text the
// check had rewritten, and the next check rewrites it the same way again. No step appears that
// the user did not make, and no step to redo is lost.
void CountHistory::recordRewrite(std::unique_ptr<ChangeTextsCommand> rewrite) {
    if (rewrite->changesNothing()) return;
    if (stack_.canRedo() || (!typing_ && stack_.count() == 0)) {
        rewrite->redo();
    } else if (typing_) {
        rewrite->redo();
        typing_->mergeWith(rewrite.get());
    } else {
        push(std::move(rewrite));  // merged into the newest step
    }
}

void CountHistory::push(std::unique_ptr<ChangeTextsCommand> step) {
    stack_.push(step.release());
    keepWithinBudget();
}

// Right after a push every step is made (nothing is left to redo): each holds the texts it
// replaced. The newest steps that hold at most the budget together stay.
void CountHistory::keepWithinBudget() {
    std::size_t held = 0;
    int kept = 0;
    for (int index = stack_.count() - 1; index >= 0; --index) {
        held += StepAt(stack_, index).heldBytes();
        if (held > kByteBudget) break;
        ++kept;
    }
    if (kept < stack_.count()) dropOldest(stack_.count() - kept);
}

// QUndoStack drops its oldest steps only for its step limit, so the steps kept are taken over by
// new commands, the stack is emptied and they are pushed again, oldest first. They are made
// already, so their pushes change nothing, and none joins the one before it, as none did when it
// was first pushed.
void CountHistory::dropOldest(int count) {
    std::vector<std::unique_ptr<ChangeTextsCommand>> kept;
    for (int index = count; index < stack_.count(); ++index) {
        kept.push_back(std::make_unique<ChangeTextsCommand>(std::move(StepAt(stack_, index))));
    }
    stack_.clear();
    for (auto& step : kept) stack_.push(step.release());
    Q_ASSERT(stack_.count() == static_cast<int>(kept.size()));
}
