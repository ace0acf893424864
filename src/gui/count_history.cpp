#include "gui/count_history.h"

#include <QScopedValueRollback>
#include <utility>

#include "gui/change_texts_command.h"

namespace {

// The stack hands out its commands as const only; every one of them is a step this history made
// and pushed, and the history may take it over.
ChangeTextsCommand& stepAt(QUndoStack& stack, int index) {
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
    std::size_t bytes = 0;
    for (int index = 0; index < stack_.count(); ++index) {
        bytes += static_cast<const ChangeTextsCommand*>(stack_.command(index))->heldBytes();
    }
    return bytes;
}

// A push throws away every step to redo, so a change that changes no text is never pushed.
void CountHistory::record(ChangeKind kind, TextWrites writes,
                          const DayDocument::Exchange& exchange) {
    if (kind == ChangeKind::Rewrite && !rewriteJoinsAStep()) {
        exchange(writes);
        return;
    }
    auto step = std::make_unique<ChangeTextsCommand>(day_, kind, std::move(writes), exchange,
                                                     [this](const std::vector<CellId>& cells) {
                                                         if (!remaking_) emit cellsRestored(cells);
                                                     });
    if (step->changesNothing()) return;
    push(std::move(step));
}

// The check's rewrite (a real shown as its whole number, a word or a blank shown as the count the
// table keeps; Save's zeros in blank cells) follows the user's change before it and joins that
// change's step, the newest one, with nothing to redo: undo goes back to the texts before the
// change, redo brings the rewritten texts. Otherwise there is no such step and the rewrite is made
// as no step:
//  - at start-up, or with every step undone, there is no step at all;
//  - after an undo the cells show the texts before a step that can still be redone: a push would
//    throw away every step to redo, and joining the step below would make that step's redo write
//    texts it never left.
// Left out, a rewritten text can at worst come back by a later undo or redo as the text the
// check had rewritten, and the next check rewrites it the same way again. No step appears that
// the user did not make, and no step to redo is lost.
bool CountHistory::rewriteJoinsAStep() const { return stack_.count() > 0 && !stack_.canRedo(); }

void CountHistory::push(std::unique_ptr<ChangeTextsCommand> step) {
    {
        const QScopedValueRollback remaking(remaking_, true);
        stack_.push(step.release());
    }
    keepWithinBudget();
}

// Right after a push every step is made (nothing is left to redo): each holds the texts it
// replaced. The newest steps that hold at most the budget together stay.
void CountHistory::keepWithinBudget() {
    std::size_t held = 0;
    int kept = 0;
    for (int index = stack_.count() - 1; index >= 0; --index) {
        held += stepAt(stack_, index).heldBytes();
        if (held > kByteBudget) break;
        ++kept;
    }
    if (kept < stack_.count()) dropOldest(stack_.count() - kept);
}

// QUndoStack drops its oldest steps only for its step limit, and a push makes its step. So the
// steps kept are undone, taken over by new commands, the stack is emptied and they are pushed
// again, oldest first, each push making its step again: every text ends as it was, no step joins
// the one before it (none did when it was first pushed), and the marks of refused cells, which go
// with every exchange of their texts, are put back.
void CountHistory::dropOldest(int count) {
    const QScopedValueRollback remaking(remaking_, true);
    const CellMarks refused = day_.refused();
    const int kept = stack_.count() - count;
    for (int step = 0; step < kept; ++step) stack_.undo();
    std::vector<std::unique_ptr<ChangeTextsCommand>> steps;
    steps.reserve(static_cast<std::size_t>(kept));
    for (int index = count; index < stack_.count(); ++index) {
        steps.push_back(std::make_unique<ChangeTextsCommand>(std::move(stepAt(stack_, index))));
    }
    stack_.clear();
    for (auto& step : steps) stack_.push(step.release());
    Q_ASSERT(stack_.count() == kept);
    day_.markRefused(refused);
}
