#include "gui/count_step.h"

#include <algorithm>
#include <utility>

void CellChanges::Add(int col, int row, const QString& before, const QString& after) {
    const auto same = [&](const CellChange& change) {
        return change.col == col && change.row == row;
    };
    const auto found = std::find_if(changes_.begin(), changes_.end(), same);
    if (found == changes_.end()) {
        if (before != after) changes_.push_back({col, row, before, after});
    } else if (found->before == after) {
        changes_.erase(found);
    } else {
        found->after = after;
    }
}

void CellChanges::Add(const CellChanges& later) {
    for (const CellChange& change : later.List())
        Add(change.col, change.row, change.before, change.after);
}

CountStep::CountStep(const QString& name, CellChanges changes, Restore restore)
    : CountStep(std::move(changes), std::move(restore), false) {
    setText(name);
}

CountStep::CountStep(CellChanges changes, Restore restore, bool checkRewrite)
    : changes_(std::move(changes)), restore_(std::move(restore)), checkRewrite_(checkRewrite) {}

// Pushed as obsolete: QUndoStack then neither redoes it nor keeps it when no step takes it.
CountStep* CountStep::CheckRewrite(CellChanges changes) {
    auto* rewrite = new CountStep(std::move(changes), {}, true);
    rewrite->setObsolete(true);
    return rewrite;
}

// A check rewrite joins this step, so that undo goes back to the texts before the action. A
// rewrite that puts every cell back as it was leaves nothing to undo: the step is dropped.
bool CountStep::mergeWith(const QUndoCommand* other) {
    const auto* rewrite = static_cast<const CountStep*>(other);
    if (checkRewrite_ || !rewrite->checkRewrite_) return false;
    changes_.Add(rewrite->changes_);
    setObsolete(changes_.Empty());
    return true;
}

void CountStep::undo() {
    restore_(changes_, Texts::Before);
    done_ = false;
}

void CountStep::redo() {
    if (std::exchange(done_, true)) return;
    restore_(changes_, Texts::After);
}
