// The day document as the grid's table model: a row for each series, a column for each hour,
// the hours and the series' labels as header data, and the cells the check refused marked
// (GridModel::kRefusedRole). Texts typed into a cell's editor and pasted ranges go into the
// document as its changes (typing, paste); the model follows every change of the document's
// texts and marks and tells the views.
#pragma once

#include <QString>
#include <array>
#include <map>

#include "core/day_document.h"
#include "platform/grid_model.h"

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
    // The cell editor's text (EditRole): typing.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void pasteCells(std::vector<CellText> cells) override;
    // A cleared cell counts 0, as Clear leaves every cell.
    void clearCells(const QModelIndexList& indexes, Clearing why) override;

    void textChanged(CellId cell) override;
    void textsWritten(const std::vector<CellId>& cells) override;
    void refusalChanged(CellId cell) override;

private:
    void write(ChangeKind kind, std::vector<CellText> cells);

    DayDocument& day_;
    // Each cell's text as the views take it, made once for each change of the text: a text
    // that came from a view (typed or pasted) is kept as it came, so that a document pasted into
    // a cell by mistake is not converted back.
    std::array<QString, kCellCount> shown_;
    // The texts of the write under way, by cell index, for textChanged to keep.
    std::map<int, QString> writing_;
};
