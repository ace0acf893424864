// The counts' undo history. Every change of the day's texts comes here (DayDocument::History) and
// is made by a command's redo(): one step on a QUndoStack of at most 100 steps for each edit, from
// the moment the cell editor opens until it closes, if its text changed; each paste; Clear; each
// Load that rewrote the cells. The check's rewrite joins the step before it. The grid's keys and
// cell menu undo and redo the steps; undo and redo only put texts back, so the next click, move
// or Save checks them as usual.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <vector>

#include "core/day_document.h"

class CountHistory : public QObject, public DayDocument::History {
    Q_OBJECT

public:
    static constexpr int kStepLimit = 100;

    CountHistory(DayDocument& day, QObject* parent);
    ~CountHistory() override;

    QUndoStack& stack() { return stack_; }

    // A cell editor opens: the keys typed until it closes (endTyping) are one step.
    void beginTyping();
    void endTyping();

    void record(ChangeKind kind, TextWrites writes, const DayDocument::Exchange& exchange) override;

signals:
    // An undo or redo has put back the texts of these cells.
    void cellsRestored(const std::vector<CellId>& cells);

private:
    void recordRewrite(TextWrites writes, const DayDocument::Exchange& exchange);

    DayDocument& day_;
    QUndoStack stack_;
    int lastSession_ = 0;
    int session_ = 0;  // 0 while no editor is open
};
