// One change of the day's texts as a step of the undo history: the cells it writes, each with the
// text it puts there. Its redo() makes the change (QUndoStack::push calls it, and so does every
// redo after an undo) and its undo() takes it back, each by one exchange of texts with the day,
// so that a step costs no copy of a text however long, and holds one text for each cell it
// changed: the old one while it is made, the new one while undone.
#pragma once

#include <QUndoCommand>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/day_document.h"

class ChangeTextsCommand : public QUndoCommand {
public:
    // Told the cells whose texts an undo or a redo has put in.
    using Exchanged = std::function<void(const std::vector<CellId>& cells)>;

    // Writes of the text a cell holds already are left out.
    ChangeTextsCommand(const DayDocument& day, ChangeKind kind, TextWrites writes,
                       DayDocument::Exchange exchange, Exchanged exchanged);
    // Takes over the step's texts, made or undone as it is; `step` is left empty.
    explicit ChangeTextsCommand(ChangeTextsCommand&& step);

    bool changesNothing() const { return writes_.empty(); }
    // The bytes of the texts the step holds now.
    std::size_t heldBytes() const;

    int id() const override { return kId; }
    // Takes in a check's rewrite, whatever step it follows; a step whose texts are all back as
    // they were is obsolete.
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    // Every step shares one id, so that QUndoStack offers each pushed command to the step on top;
    // mergeWith decides what joins.
    static constexpr int kId = 1;

    // Leaves out the cells whose text is the one the step holds.
    void dropUnchanged();
    void exchange();

    const DayDocument& day_;
    ChangeKind kind_;
    // The texts that are not in the day: the new ones while the change is not made, the old ones
    // while it is.
    TextWrites writes_;
    DayDocument::Exchange exchange_;
    Exchanged exchanged_;
};
