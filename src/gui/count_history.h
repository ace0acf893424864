// The counts' undo history. Every change a user makes to the data cells is one step on a
// QUndoStack of at most 100 steps: an edit, from the moment the cell editor opens until it
// closes, if its text changed; a paste; Clear; a Load that rewrote the grid. The grid's keys and
// cell menu undo and redo the steps; undo and redo only put texts back into the cells, so the
// next click, move or Save checks them as usual.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <vector>

#include "gui/count_step.h"
#include "platform/string_grid.h"

class CountHistory : public QObject {
    Q_OBJECT

public:
    static constexpr int kStepLimit = 100;
    // The steps' names, read as "Undo Typing", "Redo Clear" ...
    static inline const QString kTyping = QStringLiteral("Typing");
    static inline const QString kPaste = QStringLiteral("Paste");
    static inline const QString kClear = QStringLiteral("Clear");
    static inline const QString kLoad = QStringLiteral("Load");

    // Follows the grid's text changes and hands the grid the stack for its keys and menu.
    CountHistory(StringGrid& grid, QObject* parent);

    QUndoStack& Stack() { return stack_; }

    // Runs a command the program carries out for the user (Clear, Load): the cells it changes
    // become one step of that name.
    void Record(const QString& name, const std::function<void()>& command);
    // Runs the grid check (a click, a move, Save): its rewrite joins the step before it.
    void RecordCheck(const std::function<void()>& check);

private:
    void Begin(const QString& name);
    void End();
    void PushPending();
    void CellTextChanged(int col, int row, const QString& before, const QString& after);
    void FoldCheckRewrite(CellChanges rewrite);
    void Restore(const CellChanges& changes, CountStep::Texts texts);

    StringGrid& grid_;
    QUndoStack stack_;
    // The names of the actions under way, innermost last: the Typing of an open editor can
    // have a Clear chosen from the main menu inside it.
    std::vector<QString> actions_;
    // The changes of the innermost action so far, and the rewrite of the check under way.
    CellChanges pending_;
    CellChanges rewrite_;
    bool checking_ = false;
    bool restoring_ = false;
};
