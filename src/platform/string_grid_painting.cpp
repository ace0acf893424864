// How the grid looks: cells in the grid colour, fixed cells in the button face, the range in the
// highlight colour, texts readable on whatever colour they stand on, the focus mark, the open
// editor in the cell's colours and framed, and the whole text of a cut cell as a tooltip.
#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include "platform/readable_text.h"
#include "platform/string_grid.h"
#include "platform/system_colours.h"

namespace {

// A one-pixel dotted rectangle on the cell's edge, in black or white against the background so
// that it shows on any grid colour.
void PaintFocusMark(QPainter& painter, const QRect& rect, const QColor& background) {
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
    painter.setPen(Luminance(background) < 128 ? Qt::white : Qt::black);
    painter.drawPoints(dots);
}

// A cell's text as its tooltip shows it: in full, or a long one (a document pasted by mistake)
// up to the tip's length and then how long it is, so that the tip is made in an instant.
constexpr qsizetype kLongestTip = 300;

QString TipText(const QString& text) {
    if (text.size() <= kLongestTip) return text;
    return text.left(kLongestTip) + QChar(0x2026) +
           QStringLiteral(" (%1 characters)").arg(text.size());
}

}  // namespace

bool StringGrid::showsFocus() const { return hasFocus() || editor_->hasFocus(); }

void StringGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const GridGeometry& shown = view();
    const std::vector<int> cols = shown.shownCells(Axis::Columns);
    const std::vector<int> rows = shown.shownCells(Axis::Rows);
    paintEmptyArea(painter, cols, rows);
    paintGridLines(painter, cols, rows);
    for (int row : rows) {
        for (int col : cols) paintCell(painter, col, row, shown.cellRect(col, row));
    }
    if (editorOpen()) paintEditorFrame(painter);
}

// The open editor is visibly an edit field, not a selected cell: a frame on the grid lines
// around its cell, outside the editor, so that the editor's text and caret keep all of the cell.
void StringGrid::paintEditorFrame(QPainter& painter) const {
    const QRect cell = cellRect(col(), row());
    if (cell.isEmpty()) return;
    // The highlight colour, as platform cell editors are framed, unless it would not stand out
    // from the cell (a grid in the highlight colour): then black or white.
    painter.setPen(
        ReadableText(ResolveColour(clHighlight, palette()), ResolveColour(colour_, palette())));
    painter.drawRect(cell.adjusted(-1, -1, 0, 0));
}

// The grid colour right of and below the shown cells; the cells and their grid lines cover the
// rest, so it is not filled twice.
void StringGrid::paintEmptyArea(QPainter& painter, const std::vector<int>& cols,
                                const std::vector<int>& rows) const {
    const int right = view().shownEnd(Axis::Columns, cols);
    const int bottom = view().shownEnd(Axis::Rows, rows);
    const QColor background = ResolveColour(colour_, palette());
    const QRect area = viewport()->rect();
    painter.fillRect(QRect(QPoint(right, 0), area.bottomRight()), background);
    painter.fillRect(QRect(QPoint(0, bottom), QPoint(right - 1, area.bottom())), background);
}

void StringGrid::paintGridLines(QPainter& painter, const std::vector<int>& cols,
                                const std::vector<int>& rows) const {
    const GridGeometry& shown = view();
    const int right = shown.shownEnd(Axis::Columns, cols);
    const int bottom = shown.shownEnd(Axis::Rows, rows);
    const QColor line = palette().color(QPalette::Mid);
    for (int col : cols) {
        painter.fillRect(shown.cellStart(Axis::Columns, col) + colWidth(col), 0, 1, bottom, line);
    }
    for (int row : rows) {
        painter.fillRect(0, shown.cellStart(Axis::Rows, row) + rowHeight(), right, 1, line);
    }
}

// The current cell shows as selected while the grid lacks the focus, and in the grid colour with
// a focus mark while the grid or its editor has it. The style's focus frame is not used: some
// styles draw it only after a keyboard focus change.
void StringGrid::paintCell(QPainter& painter, int col, int row, const QRect& rect) const {
    const QPalette& pal = palette();
    const bool fixed = col < kFixedCols || row < kFixedRows;
    const bool current = QPoint(col, row) == this->current();
    const bool highlighted = !fixed && selection().contains(col, row) && !(current && showsFocus());
    QColor background = ResolveColour(colour_, pal);
    QColor text = ResolveColour(clWindowText, pal);
    if (fixed) {
        background = ResolveColour(clBtnFace, pal);
        text = pal.color(QPalette::ButtonText);
    } else if (highlighted) {
        background = ResolveColour(clHighlight, pal);
        text = ResolveColour(clHighlightText, pal);
    }
    painter.fillRect(rect, background);
    painter.setPen(ReadableText(text, background));
    fittedText(col, row).paint(painter, rect);
    if (current && !fixed && showsFocus()) PaintFocusMark(painter, rect, background);
}

// The cell's text laid out in the font the viewport paints with; laid out again only when the
// text, the font or the column's width changed since the last paint.
FittedText& StringGrid::fittedText(int col, int row) const {
    const std::size_t index = cellIndex(col, row);
    FittedText& fitted = fittedTexts_[index];
    fitted.fit(cells_[index], viewport()->font(), colWidth(col));
    return fitted;
}

// The open editor stands on the cell, so it takes the grid colour and a readable text colour.
void StringGrid::applyEditorColours() {
    const QColor background = ResolveColour(colour_, palette());
    editor_->setCellColours(background,
                            ReadableText(ResolveColour(clWindowText, palette()), background));
}

bool StringGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        showTextTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// A cell whose text is drawn smaller or cut (or a count its column is not yet wide enough for)
// shows its whole text while the pointer rests on it.
void StringGrid::showTextTip(const QHelpEvent* event) const {
    const QPoint cell = cellAt(event->pos());
    if (cell.x() < 0 || fittedText(cell.x(), cell.y()).fitsAtFullSize()) {
        QToolTip::hideText();
        return;
    }
    // A cell text is plain text: one that looks like markup is shown as typed, not rendered. A
    // long one wraps, so that the tip stays on the screen.
    const QString text = cellString(cell.x(), cell.y());
    const QString tip = Qt::convertFromPlainText(
        TipText(text), text.size() > kLongestTip ? Qt::WhiteSpaceNormal : Qt::WhiteSpaceNoWrap);
    QToolTip::showText(event->globalPos(), tip, viewport(), cellRect(cell.x(), cell.y()));
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    notifyCurrentCell();
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
