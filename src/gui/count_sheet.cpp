#include "gui/count_sheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <array>
#include <vector>

#include "core/day_summary.h"
#include "core/number_texts.h"
#include "gui/day_chart.h"

namespace {

constexpr double kPointSize = 10;
// Texts are laid out to fit their boxes; should a font measure otherwise, a text runs over its
// box rather than being cut.
constexpr int kLeft = Qt::AlignLeft | Qt::TextDontClip;
constexpr int kColumns = 5;
using TableRow = std::array<QString, kColumns>;

QFont SheetFont(double pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Share(std::int32_t count, std::int64_t total) {
    const std::string share = ShareText(count, total);
    return share.empty() ? QString() : Text(share) + QLatin1Char('%');
}

QString PeakLine(const char* series, const SeriesSummary& summary) {
    return QStringLiteral("Peak hour for %1: %2, with %3")
        .arg(QLatin1String(series), QString::number(summary.PeakHour),
             Text(IntegerToText(summary.PeakCount)));
}

// Everything the sheet writes, worked out once before it is laid out.
struct SheetTexts {
    QString title = QStringLiteral("Hourly counts");
    QString file;
    QString printed;
    std::vector<TableRow> rows;  // heading, 24 hours, totals
    std::array<QString, 2> peaks;
};

SheetTexts TextsOf(const CountSheet& sheet) {
    SheetTexts texts;
    if (!sheet.FileName.isEmpty()) texts.file = QStringLiteral("File: ") + sheet.FileName;
    texts.printed =
        QStringLiteral("Printed ") + sheet.PrintedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const HourSeries cars = CarsOf(sheet.Table);
    const HourSeries people = PeopleOf(sheet.Table);
    const SeriesSummary carSum = Summarise(cars);
    const SeriesSummary peopleSum = Summarise(people);
    texts.rows.push_back({QStringLiteral("Hour"), QStringLiteral("Cars"), QStringLiteral("Share"),
                          QStringLiteral("People"), QStringLiteral("Share")});
    for (int h = 1; h <= kHours; ++h) {
        texts.rows.push_back({QString::number(h), Text(IntegerToText(cars[h])),
                              Share(cars[h], carSum.Total), Text(IntegerToText(people[h])),
                              Share(people[h], peopleSum.Total)});
    }
    const auto fullShare = [](std::int64_t total) {
        return total == 0 ? QString() : QStringLiteral("100.0%");
    };
    texts.rows.push_back({QStringLiteral("Total"), Text(WholeText(carSum.Total)),
                          fullShare(carSum.Total), Text(WholeText(peopleSum.Total)),
                          fullShare(peopleSum.Total)});
    texts.peaks = {PeakLine("cars", carSum), PeakLine("people", peopleSum)};
    return texts;
}

// The table's heading and totals rows stand out in bold.
QFont RowFont(QFont font, std::size_t row, std::size_t rows) {
    font.setBold(row == 0 || row + 1 == rows);
    return font;
}

// The sheet's places for one font size: the text block (head, table, peaks) and the chart.
struct SheetLayout {
    QFont font;
    QFont titleFont;
    double line = 0;
    double titleLine = 0;
    std::array<double, kColumns> columns{};  // widths, the column gap included
    QRectF textBlock;
    QRectF chart;
    bool fits = false;
};

double TextBlockHeight(const SheetTexts& texts, double line, double titleLine) {
    const int headLines = texts.file.isEmpty() ? 1 : 2;
    return titleLine + line * (headLines + 0.5 + static_cast<double>(texts.rows.size()) + 0.5 +
                               static_cast<double>(texts.peaks.size()));
}

SheetLayout LayOut(const SheetTexts& texts, const QRectF& page, QPaintDevice& device,
                   double pointSize) {
    SheetLayout layout;
    layout.font = SheetFont(pointSize);
    layout.titleFont = SheetFont(pointSize * 1.6);
    layout.titleFont.setBold(true);
    const QFontMetricsF metrics(layout.font, &device);
    const QFontMetricsF titleMetrics(layout.titleFont, &device);
    layout.line = metrics.lineSpacing();
    layout.titleLine = titleMetrics.lineSpacing();
    const double gap = metrics.horizontalAdvance(QStringLiteral("MM"));
    for (std::size_t r = 0; r < texts.rows.size(); ++r) {
        // Each row measured in the font it is painted in: the heading and totals are bold.
        const QFontMetricsF rowMetrics(RowFont(layout.font, r, texts.rows.size()), &device);
        for (int c = 0; c < kColumns; ++c) {
            layout.columns[c] =
                std::max(layout.columns[c], rowMetrics.horizontalAdvance(texts.rows[r][c]) + gap);
        }
    }
    double width = 0;
    for (double column : layout.columns) width += column;
    for (const QString& peak : texts.peaks)
        width = std::max(width, metrics.horizontalAdvance(peak));
    width = std::max({width, titleMetrics.horizontalAdvance(texts.title),
                      metrics.horizontalAdvance(texts.printed)});
    const double height = TextBlockHeight(texts, layout.line, layout.titleLine);
    layout.textBlock = QRectF(page.topLeft(), QSizeF(width, height));

    // The chart wants room for 24 hours side by side and a dozen lines of height.
    const double chartWidth = metrics.horizontalAdvance(QStringLiteral("M")) * 30;
    const double chartHeight = layout.line * 12;
    if (page.width() > page.height()) {
        const double left = layout.textBlock.right() + gap;
        layout.chart = QRectF(QPointF(left, page.top() + layout.titleLine + layout.line * 2),
                              page.bottomRight());
        layout.fits = height <= page.height() && layout.chart.width() >= chartWidth &&
                      layout.chart.height() >= chartHeight;
    } else {
        const double top = layout.textBlock.bottom() + layout.line;
        const double bottom = std::min(page.bottom(), top + page.width() * 0.75);
        layout.chart = QRectF(QPointF(page.left(), top), QPointF(page.right(), bottom));
        layout.fits = width <= page.width() && layout.chart.height() >= chartHeight;
    }
    layout.fits = layout.fits && width <= page.width();
    return layout;
}

// The largest font up to 10 points at which everything fits on the page.
SheetLayout FittingLayout(const SheetTexts& texts, const QRectF& page, QPaintDevice& device) {
    double size = kPointSize;
    SheetLayout layout = LayOut(texts, page, device, size);
    while (!layout.fits && size > 3) {
        size *= 0.9;
        layout = LayOut(texts, page, device, size);
    }
    return layout;
}

void PaintTable(QPainter& painter, const SheetLayout& layout, const SheetTexts& texts, double y) {
    for (std::size_t r = 0; r < texts.rows.size(); ++r) {
        painter.setFont(RowFont(layout.font, r, texts.rows.size()));
        double x = layout.textBlock.left();
        for (int c = 0; c < kColumns; ++c) {
            // Numbers line up on their right, with the column gap on the left.
            const Qt::Alignment align = c == 0 ? Qt::AlignLeft : Qt::AlignRight;
            painter.drawText(QRectF(x, y, layout.columns[c], layout.line),
                             align | Qt::AlignVCenter | Qt::TextDontClip, texts.rows[r][c]);
            x += layout.columns[c];
        }
        // Rules under the heading and above the totals.
        if (r == 0 || r + 2 == texts.rows.size()) {
            const double rule = y + layout.line;
            painter.drawLine(QPointF(layout.textBlock.left(), rule), QPointF(x, rule));
        }
        y += layout.line;
    }
}

void PaintSheet(QPainter& painter, const SheetLayout& layout, const SheetTexts& texts,
                const CountSheet& sheet) {
    const QRectF block = layout.textBlock;
    const auto lineAt = [&](double y) { return QRectF(block.left(), y, 1e9, layout.line); };
    painter.setPen(QPen(Qt::black, layout.line / 16));
    painter.setFont(layout.titleFont);
    painter.drawText(QRectF(block.left(), block.top(), 1e9, layout.titleLine), kLeft, texts.title);
    painter.setFont(layout.font);
    double y = block.top() + layout.titleLine;
    if (!texts.file.isEmpty()) {
        // A long name is shortened in the middle, keeping its start and its end.
        const QFontMetricsF metrics(layout.font, painter.device());
        const double room = painter.device()->width() - block.left();
        painter.drawText(lineAt(y), kLeft, metrics.elidedText(texts.file, Qt::ElideMiddle, room));
        y += layout.line;
    }
    painter.drawText(lineAt(y), kLeft, texts.printed);
    y += layout.line * 1.5;
    PaintTable(painter, layout, texts, y);
    y += layout.line * (static_cast<double>(texts.rows.size()) + 0.5);
    painter.setFont(layout.font);
    for (const QString& peak : texts.peaks) {
        painter.drawText(lineAt(y), kLeft, peak);
        y += layout.line;
    }
    PaintDayChart(painter, layout.chart, sheet.Table, sheet.Cars, sheet.People);
}

}  // namespace

bool PaintCountSheet(QPaintDevice& device, const CountSheet& sheet) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    PaintCountSheet(painter, sheet);
    return painter.end();
}

void PaintCountSheet(QPainter& painter, const CountSheet& sheet) {
    QPaintDevice& device = *painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBackground(Qt::white);
    const QRectF page(0, 0, device.width(), device.height());
    const SheetTexts texts = TextsOf(sheet);
    PaintSheet(painter, FittingLayout(texts, page, device), texts, sheet);
    painter.restore();
}
