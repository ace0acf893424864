// How the grid's data cells look and are edited: each cell in the grid colour (the range in the
// highlight colour), its text laid out to fit (fitted_text.h) in a colour readable on whatever it
// stands on, a frame around a cell the model marks refused (GridModel::kRefusedRole), and the
// current cell's focus mark; the cell editor (cell_editor.h) over a cell, with the cell's text;
// and as a tooltip, why a cell is marked, or else the whole text of one drawn smaller or cut.
// Painting is handed a cell's whole section and paints the cell in it, leaving the grid lines right
// of and below it to the view; the editor and the tooltip get the cell without them, as the view's
// visualRect gives it.
#pragma once

#include <QStyledItemDelegate>
#include <optional>
#include <vector>

#include "core/colour_slots.h"
#include "platform/fitted_text.h"

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CellDelegate(QObject* parent);

    // The data cells' colour, a colour value as system_colours.h describes it.
    ColourCode gridColour() const { return colour_; }
    void setGridColour(ColourCode colour) { colour_ = colour; }

    // The cell's text laid out for painting in `font` at the cell's width, grid line excluded;
    // laid out again only when the text, the font or the width changed.
    const FittedText& fittedText(const QModelIndex& index, const QFont& font, int width) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // The cell editor ends its edits itself (Return, Escape, the moving keys) and stays open
    // while the window's dialogs have the focus: the delegate's own handling of an editor's keys
    // and focus (commit and close on losing the focus, Tab to the next cell) is left out.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A cell's text laid out, and the revision of the text it was laid out from.
    struct LaidOut {
        FittedText text;
        std::optional<qulonglong> revision;
    };

    ColourCode colour_;
    mutable std::vector<LaidOut> fitted_;
};

// The rectangle of a cell's section without its grid lines (the one-pixel line right of and below
// each cell).
QRect cellArea(const QRect& section);
// Paints the grid lines right of and below a cell's section, in the palette's line colour.
void paintGridLines(QPainter& painter, const QRect& section, const QPalette& palette);
// A cell's text as its tooltip shows it, from the text's start (at least the tip's length of it)
// and its whole length in characters: in full, or a long one (a document pasted by mistake) up to
// the tip's length and then how long it is, so that the tip is made in an instant.
QString tipText(const QString& start, qsizetype length);
