#include "gui/count_history.h"

#include <memory>
#include <utility>

#include "gui/change_texts_command.h"

CountHistory::CountHistory(DayDocument& day, QObject* parent)
    : QObject(parent), day_(day), stack_(this) {
    stack_.setObjectName(QStringLiteral("countHistory"));
    stack_.setUndoLimit(kStepLimit);
    day_.setHistory(this);
}

CountHistory::~CountHistory() { day_.setHistory(nullptr); }

void CountHistory::beginTyping() { session_ = ++lastSession_; }

void CountHistory::endTyping() { session_ = 0; }

void CountHistory::record(ChangeKind kind, TextWrites writes,
                          const DayDocument::Exchange& exchange) {
    if (kind == ChangeKind::Rewrite) return recordRewrite(std::move(writes), exchange);
    const int session = kind == ChangeKind::Typing ? session_ : 0;
    auto command = std::make_unique<ChangeTextsCommand>(
        day_, kind, session, std::move(writes), exchange,
        [this](const std::vector<CellId>& cells) { emit cellsRestored(cells); });
    if (command->changesNothing()) return;
    stack_.push(command.release());
}

// The check's rewrite (a real shown as its whole number, a word or a blank shown as the count the
// table keeps; Save's zeros in blank cells) follows the user's change before it and joins that
// change's step: undo goes back to the texts before the change, redo brings the rewritten texts.
// That step is the newest one, with nothing to redo. Otherwise there is no such step and the
// rewrite is made as no step:
//  - at start-up, or with every step undone, there is no step at all;
//  - after an undo the cells show the texts before a step that can still be redone: a push would
//    throw away every step to redo, and joining the step below would make that step's redo write
//    texts it never left.
// Left out, a rewritten text can at worst come back by a later undo or redo as the text the
// check had rewritten, and the next check rewrites it the same way again. No step appears that
// the user did not make, and no step to redo is lost.
void CountHistory::recordRewrite(TextWrites writes, const DayDocument::Exchange& exchange) {
    auto rewrite = std::make_unique<ChangeTextsCommand>(day_, ChangeKind::Rewrite, 0,
                                                        std::move(writes), exchange, nullptr);
    if (rewrite->changesNothing()) return;
    const bool newestStepShown = stack_.count() > 0 && !stack_.canRedo();
    if (newestStepShown) {
        stack_.push(rewrite.release());  // merged into the newest step
    } else {
        rewrite->redo();
    }
}
