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

namespace {

constexpr double kPointSize = 10;
// Below this the sheet is no longer read at arm's length; a page that needs smaller texts gets
// the no-room message instead.
constexpr double kSmallestPointSize = 5;
// Texts are laid out to fit their boxes; should a font measure otherwise, a text runs over its
// box rather than being cut.
constexpr int kLeft = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
constexpr int kRight = Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip;
constexpr int kNotesFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QFont SheetFont(double pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

QFont RowFont(QFont font, const TextTable& table, std::size_t row) {
    font.setBold(table.bold(row));
    return font;
}

// A table's column widths in a font, each but the first with the gap before it.
struct TableSize {
    std::vector<double> columns;
    double width = 0;
    double height = 0;
};

TableSize Measure(const TextTable& table, const QFont& font, QPaintDevice& device, double gap,
                  double line, LaidOutTexts& texts) {
    TableSize size;
    size.columns.assign(table.rightAligned.size(), 0);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // Each row measured in the font it is painted in: the heading and totals are bold.
        const QFont rowFont = RowFont(font, table, r);
        for (std::size_t c = 0; c < size.columns.size(); ++c) {
            const double text = texts.width(table.rows[r].value(int(c)), rowFont, &device);
            size.columns[c] = std::max(size.columns[c], text + (c == 0 ? 0 : gap));
        }
    }
    for (double column : size.columns) size.width += column;
    size.height = line * static_cast<double>(table.rows.size());
    return size;
}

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

double NotesHeight(const QString& notes, const QFontMetricsF& metrics, double width) {
    if (notes.isEmpty()) return 0;
    return metrics.boundingRect(QRectF(0, 0, width, 1e9), kNotesFlags, notes).height();
}

// Portrait: everything in one column, the chart under the tables and the notes.
void StackInOneColumn(SheetLayout& layout, const SheetTexts& texts, const QRectF& body,
                      const QFontMetricsF& metrics) {
    const double line = layout.line;
    double y = body.top();
    layout.hours = QPointF(body.left(), y);
    y += layout.hoursSize.height + line * 0.75;
    layout.peaks = QPointF(body.left(), y);
    y += layout.peaksSize.height + line * 0.75;
    const double notesHeight = NotesHeight(texts.notes, metrics, body.width());
    layout.notes = QRectF(body.left(), y, body.width(), notesHeight);
    if (notesHeight > 0) y += notesHeight + line * 0.75;
    const double bottom = std::min(body.bottom(), y + body.width() * 0.75);
    layout.chart = QRectF(QPointF(body.left(), y), QPointF(body.right(), bottom));
    layout.fits = std::max(layout.hoursSize.width, layout.peaksSize.width) <= body.width();
}

// Landscape: the hours and the notes on the left, the chart over the peaks on the right.
void SetSideBySide(SheetLayout& layout, const SheetTexts& texts, const QRectF& body,
                   const QFontMetricsF& metrics, double gap) {
    const double line = layout.line;
    const double leftWidth = layout.hoursSize.width;
    layout.hours = body.topLeft();
    const double notesHeight = NotesHeight(texts.notes, metrics, leftWidth);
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
    layout.font = SheetFont(pointSize);
    layout.titleFont = SheetFont(pointSize * 1.6);
    layout.titleFont.setBold(true);
    const QFontMetricsF metrics(layout.font, &device);
    const QFontMetricsF titleMetrics(layout.titleFont, &device);
    layout.line = metrics.lineSpacing();
    layout.titleLine = titleMetrics.lineSpacing();
    const double line = layout.line;
    const double gap = laidOut.width(QStringLiteral("MM"), layout.font, &device);
    layout.hoursSize = Measure(texts.hours, layout.font, device, gap, line, laidOut);
    layout.peaksSize = Measure(texts.peaks, layout.font, device, gap, line, laidOut);

    const double headHeight = layout.titleLine + line * static_cast<double>(texts.head.size());
    layout.head = QRectF(page.left(), page.top(), page.width(), headHeight);
    layout.footer = QRectF(page.left(), page.bottom() - line, page.width(), line);
    const QRectF body(QPointF(page.left(), layout.head.bottom() + line * 0.75),
                      QPointF(page.right(), layout.footer.top() - line * 0.75));
    if (page.width() > page.height()) {
        SetSideBySide(layout, texts, body, metrics, gap);
    } else {
        StackInOneColumn(layout, texts, body, metrics);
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
SheetLayout FittingLayout(const SheetTexts& texts, const QRectF& page, QPaintDevice& device,
                          LaidOutTexts& laidOut) {
    double size = kPointSize;
    SheetLayout layout = layOut(texts, page, device, size, laidOut);
    while (!layout.fits && size * 0.9 >= kSmallestPointSize) {
        size *= 0.9;
        layout = layOut(texts, page, device, size, laidOut);
    }
    return layout;
}

void PaintTable(QPainter& painter, const TextTable& table, const TableSize& size, QPointF at,
                const QFont& font, double line, LaidOutTexts& texts) {
    const double gap = texts.width(QStringLiteral("MM"), font, painter.device());
    double y = at.y();
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        painter.setFont(RowFont(font, table, r));
        double x = at.x();
        for (std::size_t c = 0; c < size.columns.size(); ++c) {
            const double width = size.columns[c];
            const QString& text = table.rows[r][int(c)];
            // Numbers line up on their right; other texts start after the column gap.
            if (table.rightAligned[c]) {
                texts.draw(painter, QRectF(x, y, width, line), kRight, text);
            } else {
                const double indent = c == 0 ? 0 : gap;
                texts.draw(painter, QRectF(x + indent, y, width - indent, line), kLeft, text);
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

// A line of the head longer than the page (a long site or file name) is shortened in the
// middle, keeping its start and its end.
QString FittedLine(const QString& line, const QFont& font, QPaintDevice* device, double width,
                   LaidOutTexts& texts) {
    // Qt measures what fits in its fixed point of 1/64: a line narrower by more than that is
    // kept whole, as Qt would keep it.
    if (texts.width(line, font, device) <= width - 1.0 / 64) return line;
    return QFontMetricsF(font, device).elidedText(line, Qt::ElideMiddle, width);
}

void PaintHead(QPainter& painter, const SheetLayout& layout, const SheetTexts& texts,
               LaidOutTexts& laidOut) {
    const QRectF head = layout.head;
    painter.setFont(layout.titleFont);
    laidOut.draw(painter, QRectF(head.left(), head.top(), head.width(), layout.titleLine), kLeft,
                 texts.title);
    painter.setFont(layout.font);
    double y = head.top() + layout.titleLine;
    for (const QString& line : texts.head) {
        laidOut.draw(painter, QRectF(head.left(), y, head.width(), layout.line), kLeft,
                     FittedLine(line, layout.font, painter.device(), head.width(), laidOut));
        y += layout.line;
    }
}

void PaintSheet(QPainter& painter, const SheetLayout& layout, const SheetTexts& texts,
                const CountSheet& sheet, LaidOutTexts& laidOut) {
    painter.setPen(QPen(Qt::black, layout.line / 16));
    PaintHead(painter, layout, texts, laidOut);
    PaintTable(painter, texts.hours, layout.hoursSize, layout.hours, layout.font, layout.line,
               laidOut);
    PaintTable(painter, texts.peaks, layout.peaksSize, layout.peaks, layout.font, layout.line,
               laidOut);
    painter.setFont(layout.font);
    if (!texts.notes.isEmpty()) painter.drawText(layout.notes, kNotesFlags, texts.notes);
    laidOut.draw(painter, layout.footer, kLeft, texts.printed);
    PaintDayChart(painter, layout.chart, sheet.Table, sheet.Cars, sheet.People, 0, ChartFor::Paper,
                  laidOut);
}

// The no-room message, as large as the page lets it be, up to the sheet's own size.
void PaintNoRoom(QPainter& painter, const QRectF& page) {
    const QString text = CountSheetNoRoomText();
    for (double size = kPointSize; size >= 1; size *= 0.8) {
        const QFont font = SheetFont(size);
        const QFontMetricsF metrics(font, painter.device());
        const QRectF needed = metrics.boundingRect(page, kNotesFlags, text);
        if (needed.height() <= page.height() && needed.width() <= page.width()) {
            painter.setFont(font);
            break;
        }
    }
    painter.setPen(Qt::black);
    painter.drawText(page, kNotesFlags, text);
}

QRectF PageOf(const QPaintDevice& device) { return QRectF(0, 0, device.width(), device.height()); }

}  // namespace

void TakeDetails(CountSheet& sheet, const DayDetails& details) {
    sheet.Site = QString::fromStdString(details.site);
    sheet.CountDate =
        IsCountDate(details.countDate)
            ? QDate::fromString(QString::fromStdString(details.countDate), Qt::ISODate)
            : QDate();
    sheet.Direction = QString::fromStdString(details.direction);
    sheet.Notes = QString::fromStdString(details.notes);
}

bool CountSheetFits(QPaintDevice& device, const CountSheet& sheet) {
    LaidOutTexts laidOut;
    return FittingLayout(SheetTextsOf(sheet), PageOf(device), device, laidOut).fits;
}

QString CountSheetNoRoomText() {
    return QCoreApplication::translate(
        "CountSheet",
        "The page leaves too little room for the count sheet. Choose smaller margins or larger "
        "paper in Page Setup, or shorten the notes.");
}

bool PaintCountSheet(QPaintDevice& device, const CountSheet& sheet) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    LaidOutTexts laidOut;
    const bool fits = PaintCountSheet(painter, sheet, laidOut);
    return painter.end() && fits;
}

bool PaintCountSheet(QPainter& painter, const CountSheet& sheet, LaidOutTexts& laidOut) {
    QPaintDevice& device = *painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBackground(Qt::white);
    const QRectF page = PageOf(device);
    const SheetTexts texts = SheetTextsOf(sheet);
    const SheetLayout layout = FittingLayout(texts, page, device, laidOut);
    if (layout.fits) {
        PaintSheet(painter, layout, texts, sheet, laidOut);
    } else {
        PaintNoRoom(painter, page);
    }
    painter.restore();
    return layout.fits;
}
