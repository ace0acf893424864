#include "gui/sheet_parts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <algorithm>

#include "gui/laid_out_texts.h"

namespace {

QFont fontOfRow(QFont font, const TextTable& table, std::size_t row) {
    font.setBold(table.bold(row));
    return font;
}

}  // namespace

QFont sheetFont(double pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

double columnGap(const QFont& font, QPaintDevice& device, LaidOutTexts& texts) {
    return texts.width(QStringLiteral("MM"), font, &device);
}

TableSize measureTable(const TextTable& table, const QFont& font, QPaintDevice& device, double line,
                       LaidOutTexts& texts) {
    const double gap = columnGap(font, device, texts);
    TableSize size;
    size.columns.assign(table.rightAligned.size(), 0);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // Each row measured in the font it is painted in: the heading and totals are bold.
        const QFont rowFont = fontOfRow(font, table, r);
        for (std::size_t c = 0; c < size.columns.size(); ++c) {
            const double text = texts.width(table.rows[r].value(int(c)), rowFont, &device);
            size.columns[c] = std::max(size.columns[c], text + (c == 0 ? 0 : gap));
        }
    }
    for (double column : size.columns) size.width += column;
    size.height = line * static_cast<double>(table.rows.size());
    return size;
}

void paintTable(QPainter& painter, const TextTable& table, const TableSize& size, QPointF at,
                const QFont& font, double line, LaidOutTexts& texts) {
    const double gap = columnGap(font, *painter.device(), texts);
    double y = at.y();
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        painter.setFont(fontOfRow(font, table, r));
        double x = at.x();
        for (std::size_t c = 0; c < size.columns.size(); ++c) {
            const double width = size.columns[c];
            const QString text = table.rows[r].value(int(c));
            // Numbers line up on their right; other texts start after the column gap.
            if (table.rightAligned[c]) {
                texts.draw(painter, QRectF(x, y, width, line), kSheetRight, text);
            } else {
                const double indent = c == 0 ? 0 : gap;
                texts.draw(painter, QRectF(x + indent, y, width - indent, line), kSheetLeft, text);
            }
            x += width;
        }
        if (std::find(table.rulesUnder.begin(), table.rulesUnder.end(), r) !=
            table.rulesUnder.end()) {
            painter.drawLine(QPointF(at.x(), y + line), QPointF(at.x() + size.width, y + line));
        }
        y += line;
    }
}

QString fittedLine(const QString& line, const QFont& font, QPaintDevice* device, double width,
                   LaidOutTexts& texts) {
    // Qt measures what fits in its fixed point of 1/64: a line narrower by more than that is
    // kept whole, as Qt would keep it.
    if (texts.width(line, font, device) <= width - 1.0 / 64) return line;
    return QFontMetricsF(font, device).elidedText(line, Qt::ElideMiddle, width);
}

void paintNoRoom(QPainter& painter, const QRectF& page, const QString& text) {
    for (double size = kSheetPointSize; size >= 1; size *= 0.8) {
        const QFont font = sheetFont(size);
        const QFontMetricsF metrics(font, painter.device());
        const QRectF needed = metrics.boundingRect(page, kSheetParagraph, text);
        if (needed.height() <= page.height() && needed.width() <= page.width()) {
            painter.setFont(font);
            break;
        }
    }
    painter.setPen(Qt::black);
    painter.drawText(page, kSheetParagraph, text);
}
