#include "platform/cell_delegate.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QTextDocument>
#include <QToolTip>

#include "platform/cell_editor.h"
#include "platform/grid_model.h"
#include "platform/readable_text.h"
#include "platform/system_colours.h"

namespace {

constexpr qsizetype kLongestTip = 300;

// A one-pixel dotted rectangle on the cell's edge, in black or white against the background so
// that it shows on any grid colour.
void paintFocusMark(QPainter& painter, const QRect& rect, const QColor& background) {
    QPolygon dots;
    const auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0) dots << QPoint(x, y);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        dot(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        dot(rect.right(), y);
    }
    painter.setPen(inkOn(background));
    painter.drawPoints(dots);
}

// A one-pixel frame on the cell's edge, in the padding that keeps every text off it: in the
// highlight's complement, so that it tells itself from a selection and from the open editor's
// frame, or in black or white where that would not stand out from the cell.
QColor paintRefusedMark(QPainter& painter, const QRect& rect, const QPalette& palette,
                        const QColor& background) {
    const QColor frame = readableText(complement(resolveColour(clHighlight, palette)), background);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    return frame;
}

}  // namespace

QRect cellArea(const QRect& section) { return section.adjusted(0, 0, -1, -1); }

void paintGridLines(QPainter& painter, const QRect& section, const QPalette& palette) {
    const QColor line = palette.color(QPalette::Mid);
    painter.fillRect(section.right(), section.top(), 1, section.height(), line);
    painter.fillRect(section.left(), section.bottom(), section.width() - 1, 1, line);
}

QString tipText(const QString& start, qsizetype length) {
    if (length <= kLongestTip) return start;
    return start.left(kLongestTip) + QChar(0x2026) +
           QCoreApplication::translate("CellDelegate", " (%1 characters)").arg(length);
}

CellDelegate::CellDelegate(QObject* parent) : QStyledItemDelegate(parent), colour_(clWindow) {}

// The cell's text is asked for only when its revision is another than the one laid out (or the
// model gives none), as the model converts it for each asking.
const FittedText& CellDelegate::fittedText(const QModelIndex& index, const QFont& font,
                                           int width) const {
    const auto at =
        static_cast<std::size_t>(index.row() * index.model()->columnCount() + index.column());
    if (fitted_.size() <= at) fitted_.resize(at + 1);
    LaidOut& laidOut = fitted_[at];
    const QVariant revision = index.data(GridModel::kTextRevisionRole);
    if (!revision.isValid() || !laidOut.revision || *laidOut.revision != revision.toULongLong()) {
        laidOut.text.fit(index.data(Qt::DisplayRole).toString(), font, width);
        laidOut.revision =
            revision.isValid() ? std::optional(revision.toULongLong()) : std::nullopt;
    } else {
        laidOut.text.fit(laidOut.text.text(), font, width);
    }
    return laidOut.text;
}

// The current cell shows as selected while the grid lacks the focus, and in the grid colour with a
// focus mark while it has it (the view marks it so). The style's own item painting is not used:
// its backgrounds, frames and text elision differ from style to style.
void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QPalette& palette = option.palette;
    const QRect cell = cellArea(option.rect);
    const bool focused = option.state & QStyle::State_HasFocus;
    const bool highlighted = (option.state & QStyle::State_Selected) && !focused;
    const QColor background = resolveColour(highlighted ? clHighlight : colour_, palette);
    const QColor text = resolveColour(highlighted ? clHighlightText : clWindowText, palette);
    painter->fillRect(cell, background);
    // The focus mark's dots go over a refused cell's frame, in the ink that stands out from it.
    QColor edge = background;
    if (index.data(GridModel::kRefusedRole).toBool()) {
        edge = paintRefusedMark(*painter, cell, palette, background);
    }
    painter->setPen(readableText(text, background));
    fittedText(index, painter->font(), cell.width()).paint(*painter, cell);
    if (focused) paintFocusMark(*painter, cell, edge);
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const {
    return new CellEditor(parent);
}

// The text the model holds now: shown at the opening and whenever the program writes the cell. A
// text too long for the editor is given by its start, and the whole text is asked for only when
// the editor needs it (Copy), so that opening the editor on a document converts none of it.
void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* cellEditor = static_cast<CellEditor*>(editor);
    if (index.data(GridModel::kTextLengthRole).value<qsizetype>() > CellEditor::kLongestEditable) {
        cellEditor->showLongCellText(
            index.data(Qt::DisplayRole).toString(),
            [cell = QPersistentModelIndex(index)] { return cell.data(Qt::EditRole).toString(); });
    } else {
        cellEditor->showCellText(index.data(Qt::EditRole).toString());
    }
}

// The edit: the text the editor closes with, unless the user left it as it was given.
void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    const auto* cellEditor = static_cast<CellEditor*>(editor);
    if (cellEditor->isModified()) model->setData(index, cellEditor->cellText(), Qt::EditRole);
}

// The view gives the editor's cell without its grid line (StringGrid::visualRect).
void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    static_cast<CellEditor*>(editor)->placeOver(option.rect);
}

// A cell marked refused says why while the pointer rests on it; any other cell whose text is
// drawn smaller or cut (or a count its column is not yet wide enough for) shows its whole text.
bool CellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QRect cell = option.rect;  // the cell without its grid line, as the view gives it
    const QString why = index.data(Qt::ToolTipRole).toString();
    if (!why.isEmpty()) {
        QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(why, Qt::WhiteSpaceNoWrap),
                           view->viewport(), cell);
        return true;
    }
    if (!index.isValid() ||
        fittedText(index, view->viewport()->font(), cell.width()).fitsAtFullSize()) {
        QToolTip::hideText();
        return true;
    }
    // A cell text is plain text: one that looks like markup is shown as typed, not rendered. A
    // long one wraps, so that the tip stays on the screen. The model gives a long text's start
    // only, and its length.
    const qsizetype length = index.data(GridModel::kTextLengthRole).value<qsizetype>();
    const QString tip = Qt::convertFromPlainText(
        tipText(index.data(Qt::DisplayRole).toString(), length),
        length > kLongestTip ? Qt::WhiteSpaceNormal : Qt::WhiteSpaceNoWrap);
    QToolTip::showText(event->globalPos(), tip, view->viewport(), cell);
    return true;
}

bool CellDelegate::eventFilter(QObject*, QEvent*) { return false; }
