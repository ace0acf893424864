// One step of the counts' history: the data cells one user action changed, each with its text
// before and after the action. Only changed cells are kept, so a step stays small whatever the
// length of the texts in the other cells.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <functional>
#include <vector>

struct CellChange {
    int col = 0;
    int row = 0;
    QString before;
    QString after;
};

// The changes of one action, gathered one cell write at a time: a cell keeps the text it had
// before its first write and takes the text of its last one; a cell written back to the text it
// had before is no change and drops out.
class CellChanges {
public:
    void Add(int col, int row, const QString& before, const QString& after);
    void Add(const CellChanges& later);
    bool Empty() const { return changes_.empty(); }
    const std::vector<CellChange>& List() const { return changes_; }

private:
    std::vector<CellChange> changes_;
};

class CountStep : public QUndoCommand {
public:
    // Which texts a step puts back.
    enum class Texts { Before, After };
    // Writes the chosen texts of the changed cells into the grid.
    using Restore = std::function<void(const CellChanges& changes, Texts texts)>;

    // A step of a user's action, shown as "Undo <name>" and "Redo <name>".
    CountStep(const QString& name, CellChanges changes, Restore restore);

    // The grid check's rewrite after an action: it can only join the step it follows
    // (QUndoStack::push then merges it into that step); on its own it is never a step.
    static CountStep* CheckRewrite(CellChanges changes);

    int id() const override { return kId; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    // Every step shares one id, so that QUndoStack offers each pushed command to the step on
    // top; mergeWith takes only check rewrites, so two actions never become one step.
    static constexpr int kId = 1;

    CountStep(CellChanges changes, Restore restore, bool checkRewrite);

    CellChanges changes_;
    Restore restore_;
    bool checkRewrite_;
    // A step is pushed after its action wrote the grid: QUndoStack's redo at the push has
    // nothing to do.
    bool done_ = true;
};
