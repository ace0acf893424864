// The day's texts in the string grid, and the user's edits in the grid taken into the day: the
// grid shows what the day document holds, cell for cell, as it changes.
#pragma once

#include <QObject>
#include <QString>

#include "core/day_document.h"
#include "core/seams.h"
#include "platform/string_grid.h"

class DocumentGrid : public QObject, public DayDocument::Observer, public GridColour {
    Q_OBJECT

public:
    DocumentGrid(DayDocument& day, StringGrid& grid, QObject* parent);
    ~DocumentGrid() override;

    // The grid cell of a day's cell, and back.
    static QPoint GridCell(CellId cell);
    static CellId DayCell(int col, int row);

    void textChanged(CellId cell) override;
    void textWritten(CellId cell) override;
    void setGridColour(TColor colour) override;

private:
    void show(CellId cell);
    void gridTextChanged(int col, int row, const QString& after);

    DayDocument& day_;
    StringGrid& grid_;
    // What the user's change under way is, while the grid signals one.
    ChangeKind userChange_ = ChangeKind::Rewrite;
    bool showing_ = false;
};
