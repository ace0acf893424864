// What the string grid needs of its model beyond a table model's: a paste of many cells, and the
// clearing of a range, as one change each, word of the program's own writes, and which cells are
// marked refused. The data cells are the model's rows and columns; the heading row and the label
// column are its header data.
#pragma once

#include <QAbstractTableModel>
#include <QModelIndex>
#include <QString>
#include <vector>

#include "platform/fitted_text.h"

class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct CellText {
        QModelIndex index;
        QString text;
    };

    // A cell whose text the check refused, so that it shows a count kept in its place, is true
    // in this role; it tells why in Qt::ToolTipRole and Qt::AccessibleDescriptionRole, which
    // screen readers read as the cell's description.
    static constexpr int kRefusedRole = Qt::UserRole + 1;
    // Qt::DisplayRole is as much of a data cell's text as a cell shows (FittedText::kLongestShown
    // characters), and one character more where the text goes on, so that a view can tell that
    // it is cut; Qt::EditRole and Qt::AccessibleTextRole (what screen readers read) are the whole
    // text, and this role its length in characters.
    static constexpr qsizetype kShownLength = FittedText::kLongestShown + 1;
    static constexpr int kTextLengthRole = Qt::UserRole + 2;
    // A number that is another one whenever the cell's text is (in any model), so that a view
    // keeps what it made of the text without asking for the text again.
    static constexpr int kTextRevisionRole = Qt::UserRole + 3;

    using QAbstractTableModel::QAbstractTableModel;

    // Writes the texts into their cells as one change of the user's (a paste).
    virtual void pasteCells(std::vector<CellText> cells) = 0;

    // Why the user clears a range of cells.
    enum class Clearing { Delete, Cut };
    // Clears the cells as one change of the user's; what a cleared cell shows is the model's.
    virtual void clearCells(const QModelIndexList& indexes, Clearing why) = 0;

signals:
    // The program (not a cell's editor) wrote these cells, whether their texts changed or not:
    // an editor open on one of them takes its text as the one Escape goes back to.
    void cellsWritten(const QModelIndexList& indexes);
};
