// The day document as the grid's table model: a row for each series, a column for each hour,
// the hours and the series' labels as header data, and the cells the check refused marked
// (GridModel::kRefusedRole). The texts are the document's, the one copy of them: the model
// converts only what a view asks for, a cell's start to draw it and its whole text to edit it.
// Edits and pasted ranges go into the document as its changes (typing, paste); the model follows
// every change of the document's texts and marks and tells the views.
#pragma once

#include <array>
#include <optional>

#include "core/day_document.h"
#include "platform/grid_model.h"

class CellEditor;

class DayModel : public GridModel, public DayDocument::Observer {
    Q_OBJECT

public:
    DayModel(DayDocument& day, QObject* parent);
    ~DayModel() override;

    // The model's cell of a day's cell, and back.
    QModelIndex indexOf(CellId cell) const;
    static CellId cellOf(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The text a cell editor closed with (EditRole): an edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void pasteCells(std::vector<CellText> cells) override;
    // A cleared cell counts 0, as Clear leaves every cell.
    void clearCells(const QModelIndexList& indexes, Clearing why) override;

    // What the user typed into `editor`, open on `index`, as the day's TypedText gives it: the
    // cell and the text, when it is another text than the cell's.
    std::optional<TextWrite> typedText(const QModelIndex& index, const CellEditor& editor) const;

    void textChanged(CellId cell) override;
    void textsWritten(const std::vector<CellId>& cells) override;
    void refusalChanged(CellId cell) override;

private:
    static constexpr qsizetype kUnknownLength = -1;

    void write(ChangeKind kind, std::vector<CellText> cells);
    qsizetype textLength(CellId cell) const;

    DayDocument& day_;
    // Each cell's text's length in characters (kTextLengthRole), or kUnknownLength.
    mutable std::array<qsizetype, kCellCount> lengths_;
    // Each cell's text's revision (kTextRevisionRole).
    std::array<quint64, kCellCount> revisions_;
};
