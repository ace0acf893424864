// The click event is raised exactly by:
//  1. a left press on a data cell outside the open editor, at the press: the editor is closed,
//     the grid takes the focus, then the editor opens on the pressed cell when it already was the
//     current cell, or the pressed cell becomes the current cell;
//  2. a key (arrows, Home, End, Page Up, Page Down, alone or with Ctrl or Shift) that moves the
//     current cell to another cell, after the move;
//  3. a wheel notch that moves the current cell one row, while the grid or its editor has focus.
// Nothing else raises it: not other presses or buttons, releases, double-clicks, drags, typing,
// nor the program's own writes and moves.
#include "string_grid.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "fitted_text.h"
#include "string_grid_accessible.h"
#include "system_colours.h"

namespace {

constexpr int kTextInset = FittedText::kInset;
// Below this gap in luminance (0..255) text does not stand out from its background.
constexpr int kMinLuminanceGap = 96;
constexpr int kWheelNotch = 120;
constexpr int kInitialCols = 5;
constexpr int kInitialRows = 5;

bool IsVerticalMoveKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

int Luminance(const QColor& colour) {
    return (299 * colour.red() + 587 * colour.green() + 114 * colour.blue()) / 1000;
}

// Readability rule: text must stand out from the background it is painted on. The colour
// settings may make the grid black while the window text is black too; then the text is painted
// in white or black, whichever differs more from the background.
QColor ReadableText(const QColor& text, const QColor& background) {
    const int back = Luminance(background);
    if (std::abs(Luminance(text) - back) >= kMinLuminanceGap) return text;
    return back < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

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

// The cell editor holds one line. Text pasted or dropped into it is kept up to its first line
// end, so that a count copied from a spreadsheet cell, line end and all, reads as the count. The
// inserted text ends at the caret, and the text around it had no line end before.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& caret) const override {
        const auto isLineEnd = [](QChar ch) { return ch == u'\r' || ch == u'\n'; };
        const auto first = std::find_if(text.cbegin(), text.cend(), isLineEnd);
        if (first == text.cend()) return Acceptable;
        const qsizetype firstAt = first - text.cbegin();
        const qsizetype afterLast =
            std::find_if(text.crbegin(), text.crend(), isLineEnd).base() - text.cbegin();
        text = text.left(firstAt) + text.mid(std::max<qsizetype>(caret, afterLast));
        caret = static_cast<int>(firstAt);
        return Acceptable;
    }
};

}  // namespace

StringGrid::StringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), colour_(clWindow), editor_(new QLineEdit(viewport())) {
    InstallStringGridAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);

    editor_->setObjectName(QStringLiteral("cellEditor"));
    editor_->setFrame(false);
    // The check reads whatever the user typed or pasted, however long: the line edit's own
    // limit of 32767 characters would cut a long text short without a word.
    editor_->setMaxLength(std::numeric_limits<int>::max());
    editor_->setTextMargins(-kTextInset, 0, -kTextInset, 0);
    editor_->setValidator(new FirstLineOnly(editor_));
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this, &StringGrid::storeEditorText);

    resizeCells(kInitialCols, kInitialRows);
}

StringGrid::~StringGrid() = default;

// ---- Cells -----------------------------------------------------------------------------------

bool StringGrid::isDataCell(int col, int row) const {
    return col >= kFixedCols && col < colCount_ && row >= kFixedRows && row < rowCount_;
}

void StringGrid::resizeCells(int cols, int rows) {
    cols = std::max(cols, kFixedCols + 1);
    rows = std::max(rows, kFixedRows + 1);
    std::vector<QString> cells(static_cast<std::size_t>(cols * rows));
    for (int r = 0; r < std::min(rows, rowCount_); ++r) {
        for (int c = 0; c < std::min(cols, colCount_); ++c) {
            cells[static_cast<std::size_t>(r * cols + c)] =
                std::move(cells_[static_cast<std::size_t>(cellIndex(c, r))]);
        }
    }
    cells_ = std::move(cells);
    fittedTexts_.assign(cells_.size(), FittedText());
    colWidths_.resize(static_cast<std::size_t>(cols), kDefaultColWidth);
    colCount_ = cols;
    rowCount_ = rows;
    closeEditor();
    current_ = {std::min(current_.x(), cols - 1), std::min(current_.y(), rows - 1)};
    corner_ = current_;
    allSelected_ = false;
    updateScrollBars();
    viewport()->update();
}

void StringGrid::setColCount(int count) { resizeCells(count, rowCount_); }

void StringGrid::setRowCount(int count) { resizeCells(colCount_, count); }

int StringGrid::colWidth(int col) const {
    if (col < 0 || col >= colCount_) return 0;
    return colWidths_[static_cast<std::size_t>(col)];
}

void StringGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(width, 0);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setRowHeight(int height) {
    rowHeight_ = std::max(height, 0);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

QSize StringGrid::sizeShowingAllCells() const {
    const int frame = 2 * frameWidth();
    return QSize(extentOf(Axis::Columns, 0, colCount_ - 1) + frame,
                 extentOf(Axis::Rows, 0, rowCount_ - 1) + frame);
}

QString StringGrid::cellString(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return {};
    return cells_[static_cast<std::size_t>(cellIndex(col, row))];
}

// A write to the cell under the open editor shows in the editor, and becomes the text that
// Escape goes back to: the user's edit it replaced is gone. A write of the text the cell already
// holds repaints nothing (the grid check writes back all 48 cells).
void StringGrid::setCellString(int col, int row, const QString& text) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return;
    const bool underEditor = editorOpen() && QPoint(col, row) == current_;
    if (underEditor) textBeforeEdit_ = text;
    QString& cell = cells_[static_cast<std::size_t>(cellIndex(col, row))];
    if (cell == text) return;
    cell = text;
    if (underEditor) editor_->setText(text);
    viewport()->update(cellRect(col, row));
    notifyCellText(col, row);
}

std::string StringGrid::CellText(int col, int row) const {
    return cellString(col, row).toLatin1().toStdString();
}

void StringGrid::SetCellText(int col, int row, const std::string& text) {
    setCellString(col, row, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void StringGrid::SetGridColour(TColor colour) {
    if (colour == colour_) return;
    colour_ = colour;
    applyEditorColours();
    viewport()->update();
}

// The open editor stands on the cell, so it takes the grid colour and a readable text colour.
void StringGrid::applyEditorColours() {
    QPalette pal = editor_->palette();
    const QColor background = ResolveColour(colour_, palette());
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, ReadableText(ResolveColour(clWindowText, palette()), background));
    editor_->setPalette(pal);
}

// ---- Geometry and scrolling --------------------------------------------------------------------

int StringGrid::cellSize(Axis axis, int index) const {
    return axis == Axis::Columns ? colWidth(index) : rowHeight_;
}

int StringGrid::fixedExtent(Axis axis) const { return extentOf(axis, 0, fixedCount(axis) - 1); }

// Pixels taken by cells first..last with their grid lines.
int StringGrid::extentOf(Axis axis, int first, int last) const {
    int extent = 0;
    for (int i = first; i <= last; ++i) extent += lineExtent(axis, i);
    return extent;
}

int StringGrid::viewportExtent(Axis axis) const {
    return axis == Axis::Columns ? viewport()->width() : viewport()->height();
}

int StringGrid::firstShown(Axis axis) const {
    const QScrollBar* bar = axis == Axis::Columns ? horizontalScrollBar() : verticalScrollBar();
    return std::clamp(bar->value(), fixedCount(axis), cellCount(axis) - 1);
}

// Start of a cell in viewport pixels, or -1 when it is scrolled out of view.
int StringGrid::cellStart(Axis axis, int index) const {
    if (index < 0 || index >= cellCount(axis)) return -1;
    const int first = firstShown(axis);
    if (index >= fixedCount(axis) && index < first) return -1;
    const int start = index < fixedCount(axis)
                          ? extentOf(axis, 0, index - 1)
                          : fixedExtent(axis) + extentOf(axis, first, index - 1);
    return start < viewportExtent(axis) ? start : -1;
}

// The cell whose area (with its right or lower grid line) holds the pixel, or -1.
int StringGrid::indexAt(Axis axis, int pos) const {
    if (pos < 0 || pos >= viewportExtent(axis)) return -1;
    for (int index : shownCells(axis)) {
        const int start = cellStart(axis, index);
        if (pos >= start && pos < start + lineExtent(axis, index)) return index;
    }
    return -1;
}

// The fixed cells, then the scrolled ones that start inside the viewport.
std::vector<int> StringGrid::shownCells(Axis axis) const {
    std::vector<int> shown;
    for (int i = 0; i < fixedCount(axis); ++i) shown.push_back(i);
    int start = fixedExtent(axis);
    const int available = viewportExtent(axis);
    for (int i = firstShown(axis); i < cellCount(axis) && start < available; ++i) {
        shown.push_back(i);
        start += lineExtent(axis, i);
    }
    return shown;
}

// The smallest first scrolled cell with which cell last still fits in the available pixels.
int StringGrid::firstShowing(Axis axis, int last, int available) const {
    int first = last;
    int extent = fixedExtent(axis) + lineExtent(axis, last);
    while (first > fixedCount(axis) && extent + lineExtent(axis, first - 1) <= available + 1) {
        --first;
        extent += lineExtent(axis, first);
    }
    return first;
}

// Scrolled cells shown in full, at least one.
int StringGrid::fullyShownCount(Axis axis) const {
    int count = 0;
    int end = fixedExtent(axis);
    for (int i = firstShown(axis); i < cellCount(axis); ++i) {
        end += lineExtent(axis, i);
        if (end > viewportExtent(axis) + 1) break;
        ++count;
    }
    return std::max(count, 1);
}

// Decides both scroll bars from the size the viewport has without them, so that one bar taking
// room from the other axis is accounted for before either is shown.
void StringGrid::updateScrollBars() {
    const QSize full = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int contentWidth = extentOf(Axis::Columns, 0, colCount_ - 1) - 1;
    const int contentHeight = extentOf(Axis::Rows, 0, rowCount_ - 1) - 1;
    bool needH = contentWidth > full.width();
    bool needV = contentHeight > full.height();
    if (needH && !needV) needV = contentHeight > full.height() - barHeight;
    if (needV && !needH) needH = contentWidth > full.width() - barWidth;
    const int width = full.width() - (needV ? barWidth : 0);
    const int height = full.height() - (needH ? barHeight : 0);

    const int lastCol = needH ? firstShowing(Axis::Columns, colCount_ - 1, width) : kFixedCols;
    const int lastRow = needV ? firstShowing(Axis::Rows, rowCount_ - 1, height) : kFixedRows;
    horizontalScrollBar()->setRange(kFixedCols, lastCol);
    verticalScrollBar()->setRange(kFixedRows, lastRow);
    horizontalScrollBar()->setPageStep(std::max(1, fullyShownCount(Axis::Columns)));
    verticalScrollBar()->setPageStep(std::max(1, fullyShownCount(Axis::Rows)));
}

void StringGrid::scrollToCurrent() {
    const auto reveal = [this](Axis axis, QScrollBar* bar, int index) {
        if (index < bar->value()) {
            bar->setValue(index);
        } else {
            bar->setValue(std::max(bar->value(), firstShowing(axis, index, viewportExtent(axis))));
        }
    };
    reveal(Axis::Columns, horizontalScrollBar(), current_.x());
    reveal(Axis::Rows, verticalScrollBar(), current_.y());
}

QRect StringGrid::cellRect(int col, int row) const {
    const int x = cellStart(Axis::Columns, col);
    const int y = cellStart(Axis::Rows, row);
    if (x < 0 || y < 0) return {};
    return {x, y, colWidth(col), rowHeight_};
}

QPoint StringGrid::cellAt(const QPoint& pos) const {
    const int col = indexAt(Axis::Columns, pos.x());
    const int row = indexAt(Axis::Rows, pos.y());
    if (col < 0 || row < 0) return {-1, -1};
    return {col, row};
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

// Scrolling is by whole cells and repaints everything; the pixels are never moved.
void StringGrid::scrollContentsBy(int, int) {
    placeEditor();
    viewport()->update();
}

// ---- Painting ----------------------------------------------------------------------------------

bool StringGrid::showsFocus() const { return hasFocus() || editor_->hasFocus(); }

void StringGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const std::vector<int> cols = shownCells(Axis::Columns);
    const std::vector<int> rows = shownCells(Axis::Rows);
    paintEmptyArea(painter, cols, rows);
    paintGridLines(painter, cols, rows);
    for (int row : rows) {
        for (int col : cols) paintCell(painter, col, row, cellRect(col, row));
    }
}

// The grid colour right of and below the shown cells; the cells and their grid lines cover the
// rest, so it is not filled twice.
void StringGrid::paintEmptyArea(QPainter& painter, const std::vector<int>& cols,
                                const std::vector<int>& rows) const {
    const int right = shownEnd(Axis::Columns, cols);
    const int bottom = shownEnd(Axis::Rows, rows);
    const QColor background = ResolveColour(colour_, palette());
    const QRect area = viewport()->rect();
    painter.fillRect(QRect(QPoint(right, 0), area.bottomRight()), background);
    painter.fillRect(QRect(QPoint(0, bottom), QPoint(right - 1, area.bottom())), background);
}

// Where the grid line after the last of the shown cells ends.
int StringGrid::shownEnd(Axis axis, const std::vector<int>& shown) const {
    return cellStart(axis, shown.back()) + lineExtent(axis, shown.back());
}

void StringGrid::paintGridLines(QPainter& painter, const std::vector<int>& cols,
                                const std::vector<int>& rows) const {
    const int right = shownEnd(Axis::Columns, cols);
    const int bottom = shownEnd(Axis::Rows, rows);
    const QColor line = palette().color(QPalette::Mid);
    for (int col : cols) {
        painter.fillRect(cellStart(Axis::Columns, col) + colWidth(col), 0, 1, bottom, line);
    }
    for (int row : rows) {
        painter.fillRect(0, cellStart(Axis::Rows, row) + rowHeight_, right, 1, line);
    }
}

// The current cell shows as selected while the grid lacks the focus, and in the grid colour with
// a focus mark while the grid or its editor has it. The style's focus frame is not used: some
// styles draw it only after a keyboard focus change.
void StringGrid::paintCell(QPainter& painter, int col, int row, const QRect& rect) const {
    const QPalette& pal = palette();
    const bool fixed = col < kFixedCols || row < kFixedRows;
    const bool current = QPoint(col, row) == current_;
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
    const auto index = static_cast<std::size_t>(cellIndex(col, row));
    FittedText& fitted = fittedTexts_[index];
    fitted.fit(cells_[index], viewport()->font(), colWidth(col));
    return fitted;
}

bool StringGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        showTextTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// A cell whose text is drawn smaller or cut shows its whole text while the pointer rests on it.
void StringGrid::showTextTip(const QHelpEvent* event) const {
    const QPoint cell = cellAt(event->pos());
    if (cell.x() < 0 || fittedText(cell.x(), cell.y()).fitsAtFullSize()) {
        QToolTip::hideText();
        return;
    }
    // A cell text is plain text: one that looks like markup is shown as typed, not rendered.
    const QString tip =
        Qt::convertFromPlainText(cellString(cell.x(), cell.y()), Qt::WhiteSpaceNoWrap);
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

// Hiding the window (the Colours window takes its place) closes the editor, its text being in
// the cell already, and leaves the grid as the window's focus widget: the hidden editor would
// otherwise keep that place and swallow the keys once the window is shown again.
void StringGrid::hideEvent(QHideEvent* event) {
    QAbstractScrollArea::hideEvent(event);
    if (!editorOpen()) return;
    const bool editorHadFocus = window()->focusWidget() == editor_;
    editor_->hide();
    if (editorHadFocus) setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

// ---- Selection ---------------------------------------------------------------------------------

QRect StringGrid::selection() const {
    if (allSelected_) {
        return QRect(QPoint(kFixedCols, kFixedRows), QPoint(colCount_ - 1, rowCount_ - 1));
    }
    return QRect(QPoint(std::min(current_.x(), corner_.x()), std::min(current_.y(), corner_.y())),
                 QPoint(std::max(current_.x(), corner_.x()), std::max(current_.y(), corner_.y())));
}

void StringGrid::setCurrentCell(int col, int row) {
    if (!isDataCell(col, row)) return;
    moveCurrent({col, row}, false);
}

bool StringGrid::moveCurrent(QPoint target, bool extend) {
    target = {std::clamp(target.x(), kFixedCols, colCount_ - 1),
              std::clamp(target.y(), kFixedRows, rowCount_ - 1)};
    const bool moved = target != current_;
    if (moved) closeEditor();
    allSelected_ = false;
    current_ = target;
    if (!extend) corner_ = target;
    scrollToCurrent();
    viewport()->update();
    if (moved) notifyCurrentCell();
    return moved;
}

// The cell a moving key leads to, or nothing for a key that does not move the current cell.
std::optional<QPoint> StringGrid::keyTarget(const QKeyEvent* event) const {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) return std::nullopt;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int page = fullyShownCount(Axis::Rows);
    const int lastCol = colCount_ - 1;
    const int lastRow = rowCount_ - 1;
    const int c = current_.x();
    const int r = current_.y();
    switch (event->key()) {
        case Qt::Key_Up:
            return QPoint(c, r - 1);
        case Qt::Key_Down:
            return QPoint(c, r + 1);
        case Qt::Key_Left:
            return QPoint(c - 1, r);
        case Qt::Key_Right:
            return QPoint(c + 1, r);
        case Qt::Key_Home:
            return ctrl ? QPoint(kFixedCols, kFixedRows) : QPoint(kFixedCols, r);
        case Qt::Key_End:
            return ctrl ? QPoint(lastCol, lastRow) : QPoint(lastCol, r);
        case Qt::Key_PageUp:
            return QPoint(c, r - page);
        case Qt::Key_PageDown:
            return QPoint(c, r + page);
        default:
            return std::nullopt;
    }
}

bool StringGrid::handleMoveKey(const QKeyEvent* event) {
    const std::optional<QPoint> target = keyTarget(event);
    if (!target) return false;
    if (moveCurrent(*target, event->modifiers() & Qt::ShiftModifier)) emit clicked();
    return true;
}

// ---- Mouse -------------------------------------------------------------------------------------

void StringGrid::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const QPoint cell = cellAt(event->position().toPoint());
    if (!isDataCell(cell)) return;
    closeEditor();
    setFocus(Qt::MouseFocusReason);
    if (cell == current_) {
        moveCurrent(cell, false);
        openEditor(Caret::SelectAll);
    } else {
        moveCurrent(cell, false);
        dragging_ = true;
    }
    emit clicked();
}

// Dragging with the left button spans the range from the pressed cell to the cell under the
// pointer; the pressed cell stays the current one.
void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint cell = cellAt(event->position().toPoint());
    if (!isDataCell(cell) || cell == corner_) return;
    corner_ = cell;
    allSelected_ = false;
    viewport()->update();
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

// The second press of a double-click does nothing.
void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// The wheel only moves the current cell; it never scrolls the view.
void StringGrid::wheelEvent(QWheelEvent* event) { handleWheel(event); }

void StringGrid::handleWheel(QWheelEvent* event) {
    event->accept();
    if (!showsFocus()) return;
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    if ((delta > 0) != (wheelRemainder_ > 0)) wheelRemainder_ = 0;
    wheelRemainder_ += delta;
    while (wheelRemainder_ >= kWheelNotch) {
        wheelRemainder_ -= kWheelNotch;
        moveByWheel(-1);
    }
    while (wheelRemainder_ <= -kWheelNotch) {
        wheelRemainder_ += kWheelNotch;
        moveByWheel(+1);
    }
}

void StringGrid::moveByWheel(int rows) {
    const QPoint target = current_ + QPoint(0, rows);
    if (!isDataCell(target)) return;
    closeEditor();
    moveCurrent(target, false);
    emit clicked();
}

// ---- Keyboard and editing ----------------------------------------------------------------------

// Keys the open editor passes on reach the grid too; they go on to the window.
void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (editorOpen()) {
        event->ignore();
        return;
    }
    if (handleMoveKey(event) || handleRangeKey(event)) {
        event->accept();
        return;
    }
    switch (event->key()) {
        case Qt::Key_F2:
            openEditor(Caret::AtEnd);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openEditor(Caret::SelectAll);
            break;
        default:
            if (!opensEditorWithKey(event)) {
                event->ignore();
                return;
            }
            openEditor(Caret::SelectAll);
            QCoreApplication::sendEvent(editor_, event);
    }
    event->accept();
}

bool StringGrid::opensEditorWithKey(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace) return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.front().unicode() >= 32 && text.front().unicode() != 127;
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        handleWheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress)
            return handleEditorKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            viewport()->update();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Keys the grid takes from the open editor; the others (caret keys, typing) stay with it.
bool StringGrid::handleEditorKey(QKeyEvent* event) {
    const int key = event->key();
    if (IsVerticalMoveKey(key)) {
        closeEditor();
        handleMoveKey(event);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        closeEditor();
    } else if (key == Qt::Key_Escape) {
        cancelEditor();
    } else {
        return false;
    }
    event->accept();
    return true;
}

bool StringGrid::editorOpen() const { return !editor_->isHidden(); }

void StringGrid::openEditor(Caret caret) {
    if (editorOpen()) return;
    textBeforeEdit_ = cellString(current_.x(), current_.y());
    scrollToCurrent();
    placeEditor();
    applyEditorColours();
    editor_->setText(textBeforeEdit_);
    if (caret == Caret::SelectAll) {
        editor_->selectAll();
    } else {
        editor_->end(false);
    }
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

// The text is in the cell already; closing only hands the focus back.
void StringGrid::closeEditor() {
    if (!editorOpen()) return;
    setFocus(Qt::OtherFocusReason);
    editor_->hide();
    viewport()->update();
}

void StringGrid::cancelEditor() {
    storeEditorText(textBeforeEdit_);
    closeEditor();
}

// Over the current cell, or out of sight while that cell is scrolled away.
void StringGrid::placeEditor() {
    const QRect rect = cellRect(current_.x(), current_.y());
    if (rect.isEmpty()) {
        editor_->move(-editor_->width() - 1, -editor_->height() - 1);
    } else {
        editor_->setGeometry(rect);
    }
}

void StringGrid::storeEditorText(const QString& text) {
    cells_[static_cast<std::size_t>(cellIndex(current_.x(), current_.y()))] = text;
    viewport()->update(cellRect(current_.x(), current_.y()));
    notifyCellText(current_.x(), current_.y());
}

// ---- Accessibility -----------------------------------------------------------------------------

void StringGrid::notifyCurrentCell() {
    if (!QAccessible::isActive()) return;
    const int child = AccessibleCellIndex(current_.x(), current_.y(), colCount_, rowCount_);
    QAccessibleEvent selectionEvent(this, QAccessible::Selection);
    selectionEvent.setChild(child);
    QAccessible::updateAccessibility(&selectionEvent);
    if (hasFocus()) {
        QAccessibleEvent focusEvent(this, QAccessible::Focus);
        focusEvent.setChild(child);
        QAccessible::updateAccessibility(&focusEvent);
    }
}

void StringGrid::notifyCellText(int col, int row) {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(this, cellString(col, row));
    event.setChild(AccessibleCellIndex(col, row, colCount_, rowCount_));
    QAccessible::updateAccessibility(&event);
}
