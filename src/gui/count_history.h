// The counts' undo history. Every change of the day's texts comes here (DayDocument::History) and
// is made by a command's redo() when the history pushes it: one step on a QUndoStack for each
// edit (the text its cell editor closed with), each paste, Delete and Cut, Clear, and each Load
// that rewrote the cells. A change that changes no text is no step, and leaves every step to redo
// as it was. The check's rewrite joins the step before it. The grid's keys and cell menu undo and
// redo the steps; undo and redo only put texts back, so the next click, move or Save checks them
// as usual.
//
// The history keeps at most 100 steps, whose texts hold at most 64 MiB in all (a step holds the
// texts it replaced: a document pasted over another holds the one it replaced, a paste into
// cells of counts holds the counts). When either is passed the oldest steps go. A step that alone
// holds more than 64 MiB is made, and leaves nothing to undo.
#pragma once

#include <QObject>
#include <QUndoStack>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/day_document.h"

class ChangeTextsCommand;

class CountHistory : public QObject, public DayDocument::History {
    Q_OBJECT

public:
    static constexpr int kStepLimit = 100;
    static constexpr std::size_t kByteBudget = std::size_t{64} << 20;

    CountHistory(DayDocument& day, QObject* parent);
    ~CountHistory() override;

    QUndoStack& stack() { return stack_; }
    // The bytes of the texts the steps hold.
    std::size_t heldBytes() const;

    void record(ChangeKind kind, TextWrites writes, const DayDocument::Exchange& exchange) override;

signals:
    // An undo or redo has put back the texts of these cells.
    void cellsRestored(const std::vector<CellId>& cells);

private:
    bool rewriteJoinsAStep() const;
    void push(std::unique_ptr<ChangeTextsCommand> step);
    void keepWithinBudget();
    void dropOldest(int count);

    DayDocument& day_;
    QUndoStack stack_;
    // Set while the history makes steps itself (a push, the budget's remaking): the texts they
    // put in are no undo or redo of the user's.
    bool remaking_ = false;
};
