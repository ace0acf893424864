#include "platform/grid_header.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/cell_delegate.h"
#include "platform/readable_text.h"
#include "platform/system_colours.h"

void paintFixedCell(QPainter& painter, const QRect& section, const QString& text,
                    const QPalette& palette, FittedText& fitted) {
    const QRect cell = cellArea(section);
    const QColor background = resolveColour(clBtnFace, palette);
    painter.fillRect(cell, background);
    painter.setPen(readableText(palette.color(QPalette::ButtonText), background));
    fitted.fit(text, painter.font(), cell.width());
    fitted.paint(painter, cell);
    paintGridLines(painter, section, palette);
}

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent), colour_(clWindow) {
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    // Qt's own minimum would otherwise keep narrow sections wider than asked.
    setMinimumSectionSize(0);
    setSectionResizeMode(QHeaderView::Fixed);
}

void GridHeader::setThickness(int pixels) {
    if (pixels == thickness_) return;
    thickness_ = pixels;
    // sizeHint has changed with the thickness, and Qt asks for it again only when told.
    updateGeometry();
}

void GridHeader::setGridColour(ColourCode colour) {
    colour_ = colour;
    viewport()->update();
}

// The table view takes a header's size hint for its thickness; along the header it is the
// sections' length.
QSize GridHeader::sizeHint() const {
    return orientation() == Qt::Horizontal ? QSize(length(), thickness_)
                                           : QSize(thickness_, length());
}

// The sections, then the grid colour beyond the last one, as the grid's empty area.
void GridHeader::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    int end = 0;
    for (int section = 0; section < count(); ++section) {
        const int start = sectionViewportPosition(section);
        const int size = sectionSize(section);
        const QRect rect = orientation() == Qt::Horizontal ? QRect(start, 0, size, area.height())
                                                           : QRect(0, start, area.width(), size);
        end = std::max(end, start + size);
        if (rect.intersects(event->rect())) paintSection(&painter, rect, section);
    }
    const QRect beyond = orientation() == Qt::Horizontal
                             ? QRect(QPoint(end, 0), area.bottomRight())
                             : QRect(QPoint(0, end), area.bottomRight());
    if (!beyond.isEmpty()) painter.fillRect(beyond, resolveColour(colour_, palette()));
}

void GridHeader::currentChanged(const QModelIndex&, const QModelIndex&) {}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (fitted_.size() <= static_cast<std::size_t>(logicalIndex)) {
        fitted_.resize(static_cast<std::size_t>(logicalIndex) + 1);
    }
    const QString text =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    paintFixedCell(*painter, rect, text, palette(),
                   fitted_[static_cast<std::size_t>(logicalIndex)]);
}
