// One change of the day's texts as a step of the undo history: the cells it writes, each with the
// text it puts there. Its redo() makes the change and its undo() takes it back, each by one
// exchange of texts with the day, so that a step costs no copy of a text however long, and holds
// one text for each cell it changed: the old one while it is made, the new one while undone.
#pragma once

#include <QUndoCommand>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/day_document.h"

class ChangeTextsCommand : public QUndoCommand {
public:
    // Told the cells a step changed when an undo or redo (not the first redo) has put their texts.
    using Restored = std::function<void(const std::vector<CellId>& cells)>;

    // `session` groups the keys typed while one cell editor is open, 0 for a change of its own.
    // Writes of the text a cell holds already are left out.
    ChangeTextsCommand(const DayDocument& day, ChangeKind kind, int session, TextWrites writes,
                       DayDocument::Exchange exchange, Restored restored);
    // Takes over the step's texts and state, made or undone as it is; `step` is left empty.
    explicit ChangeTextsCommand(ChangeTextsCommand&& step);

    bool changesNothing() const { return writes_.empty(); }
    // The bytes of the texts the step holds now.
    std::size_t heldBytes() const;
    // Leaves out the cells whose text is the one the step holds: a change made since (a rewrite
    // that was no step) has brought them back.
    void dropUnchanged();

    int id() const override { return kId; }
    // Takes in a check's rewrite (whatever step it follows), and the next change of the same
    // session; a step whose texts are all back as they were is obsolete.
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    // Makes the change, unless it is made already: the step of an edit, made key by key before
    // the history takes it in, and a step taken over, which stays as it was.
    void redo() override;

private:
    // Every step shares one id, so that QUndoStack offers each pushed command to the step on top;
    // mergeWith decides what joins.
    static constexpr int kId = 1;

    void exchange();

    const DayDocument& day_;
    ChangeKind kind_;
    int session_;
    // The texts that are not in the day: the new ones before the change is made, the old ones
    // after.
    TextWrites writes_;
    DayDocument::Exchange exchange_;
    Restored restored_;
    bool madeOnce_ = false;  // the change has been made at least once
    bool made_ = false;      // the day holds the step's new texts
};
