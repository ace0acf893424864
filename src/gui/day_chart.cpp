#include "gui/day_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/readable_text.h"

namespace {

constexpr std::array kHourLabelSteps = {1, 2, 3, 4, 6, 8, 12, 24};

// Hard to tell apart where the chart is seen.
bool LookAlike(const QColor& a, const QColor& b, ChartFor medium) {
    return medium == ChartFor::Paper ? HardToTellApartOnPaper(a, b) : HardToTellApart(a, b);
}

QPen Pen(const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A bar or legend swatch. The hatching is drawn as lines spaced by the bar's own size, so it
// looks the same at any device resolution (Qt's pattern brushes are in device pixels).
void PaintBar(QPainter& painter, const QRectF& bar, const DayChartSeries& series, double penWidth) {
    if (bar.isEmpty()) return;
    if (series.Hatched) {
        painter.save();
        painter.setClipRect(bar, Qt::IntersectClip);
        painter.setPen(Pen(series.Colour, penWidth));
        const double gap = penWidth * 3;
        for (double x = bar.left() - bar.height(); x < bar.right(); x += gap) {
            painter.drawLine(QPointF(x, bar.bottom()), QPointF(x + bar.height(), bar.top()));
        }
        painter.restore();
    } else {
        painter.fillRect(bar, series.Colour);
    }
    if (series.Outline.isValid()) {
        painter.save();
        painter.setPen(Pen(series.Outline, penWidth));
        painter.setBrush(Qt::NoBrush);
        const double inset = penWidth / 2;
        painter.drawRect(bar.adjusted(inset, inset, -inset, -inset));
        painter.restore();
    }
}

struct ChartLayout {
    QRectF legend;
    QRectF plot;
    QRectF hourLabels;
    QRectF countTitle;  // beside the tick labels, the text running upwards; empty when hidden
    QRectF hourTitle;   // under the hour labels; empty when hidden
    double tickLabelWidth = 0;
    AxisTicks ticks;
};

ChartLayout layOut(const QRectF& area, const QFontMetricsF& metrics, const DayChartBars& series,
                   ChartFor medium) {
    const double line = metrics.height();
    const bool withTitles = medium == ChartFor::Paper;
    ChartLayout layout;
    layout.legend = QRectF(area.left(), area.top(), area.width(), line);
    const double top = layout.legend.bottom() + line;
    const double bottom = area.bottom() - line * (withTitles ? 2.5 : 1.25);
    // As many ticks as fit two lines apart, so their labels keep a clear line between them.
    const int maxTicks = static_cast<int>(std::max(0.0, bottom - top) / (line * 2)) + 1;
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    for (const DayChartSeries& s : series) {
        for (std::int32_t count : s.Counts) {
            lowest = std::min<std::int64_t>(lowest, count);
            highest = std::max<std::int64_t>(highest, count);
        }
    }
    layout.ticks = WholeNumberTicks(lowest, highest, maxTicks);
    for (std::int64_t value : layout.ticks.Values()) {
        layout.tickLabelWidth =
            std::max(layout.tickLabelWidth,
                     metrics.horizontalAdvance(QString::fromStdString(WholeText(value))));
    }
    const double titleRoom = withTitles ? line * 1.25 : 0;
    const double left = area.left() + titleRoom + layout.tickLabelWidth + line * 0.5;
    layout.plot = QRectF(QPointF(left, top), QPointF(area.right() - line * 0.25, bottom));
    layout.hourLabels = QRectF(left, bottom + line * 0.25, layout.plot.width(), line);
    if (withTitles) {
        layout.countTitle = QRectF(area.left(), top, line, bottom - top);
        layout.hourTitle = QRectF(left, layout.hourLabels.bottom(), layout.plot.width(), line);
    }
    return layout;
}

void PaintAxisTitles(QPainter& painter, const ChartLayout& layout, const QColor& ink) {
    if (layout.countTitle.isEmpty()) return;
    painter.setPen(ink);
    painter.drawText(layout.hourTitle, Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("Hour"));
    // Turned a quarter to the left, so that it reads upwards along the value axis.
    painter.save();
    const QRectF& box = layout.countTitle;
    painter.translate(box.center());
    painter.rotate(-90);
    const QRectF turned(-box.height() / 2, -box.width() / 2, box.height(), box.width());
    painter.drawText(turned, Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("Count"));
    painter.restore();
}

// Where a value sits on the plot's height; computed in double, so no count overflows.
double ValueY(const ChartLayout& layout, double value) {
    const double span = static_cast<double>(layout.ticks.High - layout.ticks.Low);
    return layout.plot.bottom() -
           (value - static_cast<double>(layout.ticks.Low)) / span * layout.plot.height();
}

void PaintLegend(QPainter& painter, const QRectF& legend, const QFontMetricsF& metrics,
                 const DayChartBars& series, const QColor& ink) {
    const double line = metrics.height();
    double x = legend.left() + legend.width() / 2;
    double width = 0;
    for (const DayChartSeries& s : series) width += line * 1.4 + metrics.horizontalAdvance(s.Name);
    x -= (width + line * (series.size() - 1)) / 2;
    for (const DayChartSeries& s : series) {
        const QRectF swatch(x, legend.top() + line * 0.1, line * 0.8, line * 0.8);
        PaintBar(painter, swatch, s, line / 14);
        const QRectF text(swatch.right() + line * 0.4, legend.top(),
                          metrics.horizontalAdvance(s.Name) + 1, line);
        painter.setPen(ink);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, s.Name);
        x = text.right() + line;
    }
}

void PaintAxis(QPainter& painter, const ChartLayout& layout, double line, const QColor& ink) {
    QColor grid = ink;
    grid.setAlphaF(0.2);
    for (std::int64_t value : layout.ticks.Values()) {
        const double y = ValueY(layout, static_cast<double>(value));
        painter.setPen(Pen(grid, line / 20));
        painter.drawLine(QPointF(layout.plot.left(), y), QPointF(layout.plot.right(), y));
        painter.setPen(ink);
        const QRectF label(layout.plot.left() - line * 0.5 - layout.tickLabelWidth, y - line / 2,
                           layout.tickLabelWidth, line);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                         QString::fromStdString(WholeText(value)));
    }
    painter.setPen(Pen(ink, line / 14));
    painter.drawLine(layout.plot.topLeft(), layout.plot.bottomLeft());
    const double zero = ValueY(layout, 0);
    painter.drawLine(QPointF(layout.plot.left(), zero), QPointF(layout.plot.right(), zero));
}

// Labels every hour, or every second, third ... hour when the labels would touch.
void PaintHourLabels(QPainter& painter, const ChartLayout& layout, const QFontMetricsF& metrics,
                     const QColor& ink) {
    const double slot = layout.plot.width() / kHours;
    const double needed = metrics.horizontalAdvance(QStringLiteral("24")) + metrics.height() * 0.3;
    int step = kHourLabelSteps.back();
    for (int candidate : kHourLabelSteps) {
        if (candidate * slot >= needed) {
            step = candidate;
            break;
        }
    }
    painter.setPen(ink);
    for (int h = 1; h <= kHours; h += step) {
        const double centre = layout.plot.left() + (h - 0.5) * slot;
        const QRectF label(centre - needed / 2, layout.hourLabels.top(), needed,
                           layout.hourLabels.height());
        painter.drawText(label, Qt::AlignCenter | Qt::TextDontClip, QString::number(h));
    }
}

void PaintBars(QPainter& painter, const ChartLayout& layout,
               const DayChartBars& series, double line) {
    const double slot = layout.plot.width() / kHours;
    const double barWidth = slot * 0.38;
    const double zero = ValueY(layout, 0);
    for (int h = 1; h <= kHours; ++h) {
        double x = layout.plot.left() + (h - 1) * slot + slot * 0.12;
        for (const DayChartSeries& s : series) {
            const double y = ValueY(layout, s.Counts[h]);
            PaintBar(
                painter,
                QRectF(QPointF(x, std::min(y, zero)), QPointF(x + barWidth, std::max(y, zero))), s,
                line / 14);
            x += barWidth;
        }
    }
}

}  // namespace

DayChartBars DayChartSeriesFor(const HourTable& table, const QColor& cars, const QColor& people,
                               const QColor& background, ChartFor medium) {
    const std::array<QColor, kSeriesCount> colours{cars, people};
    const QColor ink = InkOn(background);
    DayChartBars chart;
    for (const Series& series : kDaySeries) {
        const auto at = static_cast<std::size_t>(series.id);
        DayChartSeries& bars = chart[at];
        bars.Name = QString::fromUtf8(series.label);
        bars.Counts = CountsOf(table, series);
        bars.Colour = colours[at];
        for (std::size_t earlier = 0; earlier < at; ++earlier) {
            bars.Hatched = bars.Hatched || LookAlike(colours[at], colours[earlier], medium);
        }
        const bool onBackground = LookAlike(colours[at], background, medium);
        // Hatching in a colour close to the paper's would vanish: it is drawn in the ink.
        if (bars.Hatched && onBackground) bars.Colour = ink;
        if (onBackground) {
            bars.Outline = ink;
        } else if (bars.Hatched) {
            bars.Outline = bars.Colour;
        }
    }
    return chart;
}

void PaintDayChart(QPainter& painter, const QRectF& area, const HourTable& table,
                   const QColor& cars, const QColor& people, int markedHour, ChartFor medium) {
    painter.save();
    const QColor background = painter.background().color();
    const QColor ink = InkOn(background);
    const auto series = DayChartSeriesFor(table, cars, people, background, medium);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double line = metrics.height();
    const ChartLayout layout = layOut(area, metrics, series, medium);

    if (markedHour >= 1 && markedHour <= kHours) {
        const double slot = layout.plot.width() / kHours;
        QColor shade = ink;
        shade.setAlphaF(0.12);
        painter.fillRect(QRectF(layout.plot.left() + (markedHour - 1) * slot, layout.plot.top(),
                                slot, layout.plot.height()),
                         shade);
    }
    PaintAxis(painter, layout, line, ink);
    PaintBars(painter, layout, series, line);
    PaintLegend(painter, layout.legend, metrics, series, ink);
    PaintHourLabels(painter, layout, metrics, ink);
    PaintAxisTitles(painter, layout, ink);
    painter.restore();
}
