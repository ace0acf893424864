// The counts' undo history. Every change of the day's texts comes here (DayDocument::History) and
// is made by a command's redo(): one step on a QUndoStack for each edit, from the moment the cell
// editor opens until it closes, if its text changed; each paste; Clear; each Load that rewrote
// the cells. The check's rewrite joins the step before it. The grid's keys and cell menu undo and
// redo the steps; undo and redo only put texts back, so the next click, move or Save checks them
// as usual.
//
// The history keeps at most 100 steps, whose texts hold at most 64 MiB in all (a step holds the
// texts it replaced: a document pasted over another holds the one it replaced, a paste into
// cells of counts holds the counts). When either is passed the oldest steps go. A step that alone
// holds more than 64 MiB is made, and leaves nothing to undo.
#pragma once

#include <QObject>
#include <QString>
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
    // The bytes of the texts the steps hold, the open edit's included.
    std::size_t heldBytes() const;

    // A cell editor opens: the keys typed until it closes (endTyping) are one step.
    void beginTyping();
    void endTyping();

    void record(ChangeKind kind, TextWrites writes, const DayDocument::Exchange& exchange) override;

signals:
    // An undo or redo has put back the texts of these cells.
    void cellsRestored(const std::vector<CellId>& cells);

private:
    std::unique_ptr<ChangeTextsCommand> step(ChangeKind kind, int session, TextWrites writes,
                                             const DayDocument::Exchange& exchange);
    void recordTyping(std::unique_ptr<ChangeTextsCommand> key);
    void recordRewrite(std::unique_ptr<ChangeTextsCommand> rewrite);
    void finishTyping();
    void push(std::unique_ptr<ChangeTextsCommand> step);
    void keepWithinBudget();
    void dropOldest(int count);

    DayDocument& day_;
    QUndoStack stack_;
    int lastSession_ = 0;
    int session_ = 0;  // 0 while no editor is open
    // The open editor's step: made, but on the stack only once the editor closes with a change.
    std::unique_ptr<ChangeTextsCommand> typing_;
};
