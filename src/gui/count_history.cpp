#include "gui/count_history.h"

#include <QRect>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <utility>

CountHistory::CountHistory(StringGrid& grid, QObject* parent)
    : QObject(parent), grid_(grid), stack_(this) {
    stack_.setObjectName(QStringLiteral("countHistory"));
    stack_.setUndoLimit(kStepLimit);
    connect(&grid, &StringGrid::cellTextChanged, this, &CountHistory::CellTextChanged);
    connect(&grid, &StringGrid::userChangeStarted, this, [this](StringGrid::UserChange change) {
        Begin(change == StringGrid::UserChange::Typing ? kTyping : kPaste);
    });
    connect(&grid, &StringGrid::userChangeEnded, this, &CountHistory::End);
    grid.setUndoStack(&stack_);
}

void CountHistory::Record(const QString& name, const std::function<void()>& command) {
    Begin(name);
    const auto end = qScopeGuard([this] { End(); });
    command();
}

// Save chosen while the editor holds a changed text checks that text: the rewrite is part of the
// edit. A press on the current cell opens the editor before its click runs the check: that edit
// has changed nothing yet, and the rewrite follows the step before it.
void CountHistory::RecordCheck(const std::function<void()>& check) {
    if (checking_ || !pending_.Empty()) {
        check();
        return;
    }
    checking_ = true;
    const auto fold = qScopeGuard([this] {
        checking_ = false;
        FoldCheckRewrite(std::exchange(rewrite_, {}));
    });
    check();
}

// An action that starts inside another one (Clear or Load chosen from the main menu while the
// editor is open) ends the outer one's step so far; the outer one goes on as a new step after it.
void CountHistory::Begin(const QString& name) {
    PushPending();
    actions_.push_back(name);
}

void CountHistory::End() {
    if (actions_.empty()) return;
    PushPending();
    actions_.pop_back();
}

void CountHistory::PushPending() {
    CellChanges changes = std::exchange(pending_, {});
    if (actions_.empty() || changes.Empty()) return;
    const auto restore = [this](const CellChanges& cells, CountStep::Texts texts) {
        Restore(cells, texts);
    };
    stack_.push(new CountStep(actions_.back(), std::move(changes), restore));
}

// Only the data cells are the user's; the program's own writes outside any action or check
// (the headings and zeros at start-up) are nobody's step.
void CountHistory::CellTextChanged(int col, int row, const QString& before, const QString& after) {
    if (restoring_ || col < StringGrid::kFixedCols || row < StringGrid::kFixedRows) return;
    if (checking_) {
        rewrite_.Add(col, row, before, after);
    } else if (!actions_.empty()) {
        pending_.Add(col, row, before, after);
    }
}

// The check's rewrite (a real shown as its whole number, a word or a blank shown as the count
// the table keeps) follows the user's change before it and joins that change's step: undo goes
// back to the texts before the change, redo brings the rewritten texts. That step is the newest
// one, with nothing to redo. Otherwise there is no such step and the rewrite is recorded in
// none:
//  - at start-up, or with every step undone, there is no step at all;
//  - after an undo the grid shows the texts before a step that can still be redone: a push
//    would throw away every step to redo, and joining the step below would make that step's
//    redo write texts it never left.
// Left out, a rewritten text can at worst come back by a later undo or redo as the text the
// check had rewritten, and the next check rewrites it the same way again. The stack itself is
// never touched: no step appears that the user did not make, and no step to redo is lost. The
// rewrite is pushed obsolete (CountStep::CheckRewrite), so even a stack that did not merge it
// would drop it rather than keep it as a step of its own.
void CountHistory::FoldCheckRewrite(CellChanges rewrite) {
    const bool newestStepShown = stack_.count() > 0 && !stack_.canRedo();
    if (rewrite.Empty() || !newestStepShown) return;
    stack_.push(CountStep::CheckRewrite(std::move(rewrite)));
}

// Puts the texts back without taking them for a new change, then selects the changed cells so
// that the user sees what changed. No click event is raised: the next click, move or Save
// checks the restored texts.
void CountHistory::Restore(const CellChanges& changes, CountStep::Texts texts) {
    QRect changed;
    {
        const QScopedValueRollback restoring(restoring_, true);
        for (const CellChange& change : changes.List()) {
            const bool before = texts == CountStep::Texts::Before;
            grid_.setCellString(change.col, change.row, before ? change.before : change.after);
            changed |= QRect(change.col, change.row, 1, 1);
        }
    }
    grid_.selectRange(changed);
}
