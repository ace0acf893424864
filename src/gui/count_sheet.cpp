#include "gui/count_sheet.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "gui/count_sheet_texts.h"
#include "gui/day_chart.h"
#include "gui/laid_out_texts.h"
#include "gui/sheet_parts.h"

namespace {

// Where everything goes for one font size.
struct SheetLayout {
    QFont font;
    QFont titleFont;
    double line = 0;
    double titleLine = 0;
    TableSize hoursSize;
    TableSize peaksSize;
    QPointF hours;  // the tables' top left corners
    QPointF peaks;
    QRectF head;
    QRectF notes;
    QRectF chart;
    QRectF footer;
    bool fits = false;
};

double heightOfNotes(const QString& notes, const QFontMetricsF& metrics, double width) {
    if (notes.isEmpty()) return 0;
    return metrics.boundingRect(QRectF(0, 0, width, 1e9), kSheetParagraph, notes).height();
}

// Portrait: everything in one column, the chart under the tables and the notes.
void stackInOneColumn(SheetLayout& layout, const SheetTexts& texts, const QRectF& body,
                      const QFontMetricsF& metrics) {
    const double line = layout.line;
    double y = body.top();
    layout.hours = QPointF(body.left(), y);
    y += layout.hoursSize.height + line * 0.75;
    layout.peaks = QPointF(body.left(), y);
    y += layout.peaksSize.height + line * 0.75;
    const double notesHeight = heightOfNotes(texts.notes, metrics, body.width());
    layout.notes = QRectF(body.left(), y, body.width(), notesHeight);
    if (notesHeight > 0) y += notesHeight + line * 0.75;
    const double bottom = std::min(body.bottom(), y + body.width() * 0.75);
    layout.chart = QRectF(QPointF(body.left(), y), QPointF(body.right(), bottom));
    layout.fits = std::max(layout.hoursSize.width, layout.peaksSize.width) <= body.width();
}

// Landscape: the hours and the notes on the left, the chart over the peaks on the right.
void setSideBySide(SheetLayout& layout, const SheetTexts& texts, const QRectF& body,
                   const QFontMetricsF& metrics, double gap) {
    const double line = layout.line;
    const double leftWidth = layout.hoursSize.width;
    layout.hours = body.topLeft();
    const double notesHeight = heightOfNotes(texts.notes, metrics, leftWidth);
    const double notesTop = body.top() + layout.hoursSize.height + line * 0.75;
    layout.notes = QRectF(body.left(), notesTop, leftWidth, notesHeight);
    const double leftBottom = notesHeight > 0 ? layout.notes.bottom() : notesTop;
    const double right = body.left() + leftWidth + gap * 2;
    layout.peaks = QPointF(right, body.bottom() - layout.peaksSize.height);
    layout.chart =
        QRectF(QPointF(right, body.top()), QPointF(body.right(), layout.peaks.y() - line * 0.75));
    layout.fits =
        leftBottom <= body.bottom() + 0.5 && right + layout.peaksSize.width <= body.right() + 0.5;
}

SheetLayout layOut(const SheetTexts& texts, const QRectF& page, QPaintDevice& device,
                   double pointSize, LaidOutTexts& laidOut) {
    SheetLayout layout;
    layout.font = sheetFont(pointSize);
    layout.titleFont = sheetFont(pointSize * 1.6);
    layout.titleFont.setBold(true);
    const QFontMetricsF metrics(layout.font, &device);
    const QFontMetricsF titleMetrics(layout.titleFont, &device);
    layout.line = metrics.lineSpacing();
    layout.titleLine = titleMetrics.lineSpacing();
    const double line = layout.line;
    const double gap = columnGap(layout.font, device, laidOut);
    layout.hoursSize = measureTable(texts.hours, layout.font, device, line, laidOut);
    layout.peaksSize = measureTable(texts.peaks, layout.font, device, line, laidOut);

    const double headHeight = layout.titleLine + line * static_cast<double>(texts.head.size());
    layout.head = QRectF(page.left(), page.top(), page.width(), headHeight);
    layout.footer = QRectF(page.left(), page.bottom() - line, page.width(), line);
    const QRectF body(QPointF(page.left(), layout.head.bottom() + line * 0.75),
                      QPointF(page.right(), layout.footer.top() - line * 0.75));
    if (page.width() > page.height()) {
        setSideBySide(layout, texts, body, metrics, gap);
    } else {
        stackInOneColumn(layout, texts, body, metrics);
    }
    // The chart wants room for 24 hours side by side and a dozen lines of height.
    const double chartWidth = laidOut.width(QStringLiteral("M"), layout.font, &device) * 30;
    layout.fits = layout.fits &&
                  laidOut.width(texts.title, layout.titleFont, &device) <= page.width() &&
                  layout.chart.width() >= chartWidth && layout.chart.height() >= line * 12;
    return layout;
}

// The largest font up to 10 points at which everything fits on the page; `fits` is false when
// even the smallest readable one does not.
SheetLayout fittingLayout(const SheetTexts& texts, const QRectF& page, QPaintDevice& device,
                          LaidOutTexts& laidOut) {
    return largestFittingLayout(
        [&](double size) { return layOut(texts, page, device, size, laidOut); });
}

void paintHead(QPainter& painter, const SheetLayout& layout, const SheetTexts& texts,
               LaidOutTexts& laidOut) {
    const QRectF head = layout.head;
    painter.setFont(layout.titleFont);
    laidOut.draw(painter, QRectF(head.left(), head.top(), head.width(), layout.titleLine),
                 kSheetLeft, texts.title);
    painter.setFont(layout.font);
    double y = head.top() + layout.titleLine;
    for (const QString& line : texts.head) {
        laidOut.draw(painter, QRectF(head.left(), y, head.width(), layout.line), kSheetLeft,
                     fittedLine(line, layout.font, painter.device(), head.width(), laidOut));
        y += layout.line;
    }
}

void paintSheet(QPainter& painter, const SheetLayout& layout, const SheetTexts& texts,
                const CountSheet& sheet, LaidOutTexts& laidOut) {
    painter.setPen(QPen(Qt::black, layout.line / 16));
    paintHead(painter, layout, texts, laidOut);
    paintTable(painter, texts.hours, layout.hoursSize, layout.hours, layout.font, layout.line,
               laidOut);
    paintTable(painter, texts.peaks, layout.peaksSize, layout.peaks, layout.font, layout.line,
               laidOut);
    painter.setFont(layout.font);
    if (!texts.notes.isEmpty()) painter.drawText(layout.notes, kSheetParagraph, texts.notes);
    laidOut.draw(painter, layout.footer, kSheetLeft, texts.printed);
    paintDayChart(painter, layout.chart, sheet.table, sheet.cars, sheet.people, 0, ChartFor::Paper,
                  laidOut);
}

QRectF pageOf(const QPaintDevice& device) { return QRectF(0, 0, device.width(), device.height()); }

}  // namespace

void takeDetails(CountSheet& sheet, const DayDetails& details) {
    sheet.site = QString::fromStdString(details.site);
    sheet.countDate =
        isCountDate(details.countDate)
            ? QDate::fromString(QString::fromStdString(details.countDate), Qt::ISODate)
            : QDate();
    sheet.direction = QString::fromStdString(details.direction);
    sheet.notes = QString::fromStdString(details.notes);
}

bool countSheetFits(QPaintDevice& device, const CountSheet& sheet) {
    LaidOutTexts laidOut;
    return fittingLayout(sheetTextsOf(sheet), pageOf(device), device, laidOut).fits;
}

QString countSheetNoRoomText() {
    return QCoreApplication::translate(
        "CountSheet",
        "The page leaves too little room for the count sheet. Choose smaller margins or larger "
        "paper in Page Setup, or shorten the notes.");
}

bool paintCountSheet(QPaintDevice& device, const CountSheet& sheet) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    LaidOutTexts laidOut;
    const bool fits = paintCountSheet(painter, sheet, laidOut);
    return painter.end() && fits;
}

bool paintCountSheet(QPainter& painter, const CountSheet& sheet, LaidOutTexts& laidOut) {
    QPaintDevice& device = *painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBackground(Qt::white);
    const QRectF page = pageOf(device);
    const SheetTexts texts = sheetTextsOf(sheet);
    const SheetLayout layout = fittingLayout(texts, page, device, laidOut);
    if (layout.fits) {
        paintSheet(painter, layout, texts, sheet, laidOut);
    } else {
        paintNoRoom(painter, page, countSheetNoRoomText());
    }
    painter.restore();
    return layout.fits;
}
