#include "gui/day_chart.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "gui/laid_out_texts.h"
#include "platform/core_texts.h"
#include "platform/locale_numbers.h"
#include "platform/readable_text.h"

namespace {

constexpr std::array kHourLabelSteps = {1, 2, 3, 4, 6, 8, 12, 24};

// Hard to tell apart where the chart is seen.
bool lookAlike(const QColor& a, const QColor& b, ChartFor medium) {
    return medium == ChartFor::Paper ? hardToTellApartOnPaper(a, b) : hardToTellApart(a, b);
}

QPen pen(const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The device's pixels in one of the painter's units (more than one on a printer's page).
double devicePixelsPerUnit(const QPainter& painter) {
    const QTransform toDevice = painter.deviceTransform();
    return std::hypot(toDevice.m11(), toDevice.m12());
}

// The hatching: lines rising to the right, three times the bars' outline apart along a row, made
// of Qt's own diagonal pattern, which a PDF holds as one small tile of vector lines for all the
// bars it fills (lines drawn one by one would each be written and compressed). Qt's tile is 8
// units wide with a line 1 unit thick; filled three times, each time moved on by a third of the
// tile, its lines come 8/3 units apart. The unit is scaled with the bars, so that the hatching
// looks the same at any resolution, but never below one device pixel, and in whole device pixels,
// so that the lines stay sharp on a screen.
constexpr int kHatchingFills = 3;

QBrush hatching(const QPainter& painter, const QColor& colour, double penWidth) {
    const double pixels = devicePixelsPerUnit(painter);
    const double period = penWidth * 3;
    const double unit = std::max(1.0, std::round(period / 8 * kHatchingFills * pixels)) / pixels;
    QBrush brush(colour, Qt::BDiagPattern);
    brush.setTransform(QTransform::fromScale(unit, unit));
    return brush;
}

void fillHatched(QPainter& painter, const std::vector<QRectF>& bars, const QColor& colour,
                 double penWidth) {
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
    QBrush brush = hatching(painter, colour, penWidth);
    const double step = brush.transform().m11() * 8 / kHatchingFills;
    for (int fill = 0; fill < kHatchingFills; ++fill) {
        painter.setBrushOrigin(QPointF(step * fill, 0));
        painter.setBrush(brush);
        painter.drawRects(bars.data(), static_cast<int>(bars.size()));
    }
}

// One series' bars: filled all at once, solid or hatched, then outlined all at once when the
// series has an outline.
void paintSeriesBars(QPainter& painter, const std::vector<QRectF>& bars,
                     const DayChartSeries& series, double penWidth) {
    std::vector<QRectF> shown;
    for (const QRectF& bar : bars) {
        if (!bar.isEmpty()) shown.push_back(bar);
    }
    if (shown.empty()) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    if (series.hatched) {
        fillHatched(painter, shown, series.colour, penWidth);
    } else {
        painter.setBrush(series.colour);
        painter.drawRects(shown.data(), static_cast<int>(shown.size()));
    }
    if (series.outline.isValid()) {
        painter.setPen(pen(series.outline, penWidth));
        painter.setBrush(Qt::NoBrush);
        const double inset = penWidth / 2;
        for (QRectF& bar : shown) bar.adjust(inset, inset, -inset, -inset);
        painter.drawRects(shown.data(), static_cast<int>(shown.size()));
    }
    painter.restore();
}

// The chart's texts in the painter's font, laid out once for all the charts that share `laidOut`.
struct ChartTexts {
    QPainter& painter;
    LaidOutTexts& laidOut;

    double width(const QString& text) const {
        return laidOut.width(text, painter.font(), painter.device());
    }
    void draw(const QRectF& box, int flags, const QString& text) const {
        laidOut.draw(painter, box, flags, text);
    }
};

struct ChartLayout {
    QRectF legend;
    std::array<QRectF, kSeriesCount> swatches;  // each series' in the legend, its name beside it
    std::array<QRectF, kSeriesCount> names;
    QRectF plot;
    QRectF hourLabels;
    QRectF countTitle;  // beside the tick labels, the text running upwards; empty when hidden
    QRectF hourTitle;   // under the hour labels; empty when hidden
    double tickLabelWidth = 0;
    AxisTicks ticks;
};

ChartLayout layOut(const QRectF& area, double line, const ChartTexts& texts,
                   const DayChartBars& series, ChartFor medium, ChartReach reach) {
    const bool withTitles = medium == ChartFor::Paper;
    ChartLayout layout;
    layout.legend = QRectF(area.left(), area.top(), area.width(), line);
    // The swatches and names side by side, in the middle.
    double x = layout.legend.left() + layout.legend.width() / 2;
    double width = 0;
    for (const DayChartSeries& s : series) width += line * 1.4 + texts.width(s.name);
    x -= (width + line * (series.size() - 1)) / 2;
    for (std::size_t s = 0; s < series.size(); ++s) {
        layout.swatches[s] = QRectF(x, layout.legend.top() + line * 0.1, line * 0.8, line * 0.8);
        layout.names[s] = QRectF(layout.swatches[s].right() + line * 0.4, layout.legend.top(),
                                 texts.width(series[s].name) + 1, line);
        x = layout.names[s].right() + line;
    }
    const double top = layout.legend.bottom() + line;
    const double bottom = area.bottom() - line * (withTitles ? 2.5 : 1.25);
    // As many ticks as fit two lines apart, so their labels keep a clear line between them.
    const int maxTicks = static_cast<int>(std::max(0.0, bottom - top) / (line * 2)) + 1;
    std::int64_t lowest = std::min<std::int64_t>(reach.lowest, 0);
    std::int64_t highest = std::max<std::int64_t>(reach.highest, 0);
    for (const DayChartSeries& s : series) {
        for (std::int32_t count : s.counts) {
            lowest = std::min<std::int64_t>(lowest, count);
            highest = std::max<std::int64_t>(highest, count);
        }
    }
    layout.ticks = wholeNumberTicks(lowest, highest, maxTicks);
    for (std::int64_t value : layout.ticks.values()) {
        layout.tickLabelWidth = std::max(layout.tickLabelWidth, texts.width(countText(value)));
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

void paintAxisTitles(QPainter& painter, const ChartTexts& texts, const ChartLayout& layout,
                     const QColor& ink) {
    if (layout.countTitle.isEmpty()) return;
    painter.setPen(ink);
    texts.draw(layout.hourTitle, Qt::AlignCenter | Qt::TextDontClip,
               QCoreApplication::translate("DayChart", "Hour"));
    // Turned a quarter to the left, so that it reads upwards along the value axis.
    painter.save();
    const QRectF& box = layout.countTitle;
    painter.translate(box.center());
    painter.rotate(-90);
    const QRectF turned(-box.height() / 2, -box.width() / 2, box.height(), box.width());
    texts.draw(turned, Qt::AlignCenter | Qt::TextDontClip,
               QCoreApplication::translate("DayChart", "Count"));
    painter.restore();
}

// Where a value sits on the plot's height; computed in double, so no count overflows.
double valueY(const ChartLayout& layout, double value) {
    const double span = static_cast<double>(layout.ticks.high - layout.ticks.low);
    return layout.plot.bottom() -
           (value - static_cast<double>(layout.ticks.low)) / span * layout.plot.height();
}

// The legend's names; their swatches are painted with the bars.
void paintLegendNames(QPainter& painter, const ChartTexts& texts, const ChartLayout& layout,
                      const DayChartBars& series, const QColor& ink) {
    painter.setPen(ink);
    for (std::size_t s = 0; s < series.size(); ++s) {
        texts.draw(layout.names[s], Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                   series[s].name);
    }
}

void paintAxis(QPainter& painter, const ChartTexts& texts, const ChartLayout& layout, double line,
               const QColor& ink) {
    QColor grid = ink;
    grid.setAlphaF(0.2);
    for (std::int64_t value : layout.ticks.values()) {
        const double y = valueY(layout, static_cast<double>(value));
        painter.setPen(pen(grid, line / 20));
        painter.drawLine(QPointF(layout.plot.left(), y), QPointF(layout.plot.right(), y));
        painter.setPen(ink);
        const QRectF label(layout.plot.left() - line * 0.5 - layout.tickLabelWidth, y - line / 2,
                           layout.tickLabelWidth, line);
        texts.draw(label, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, countText(value));
    }
    painter.setPen(pen(ink, line / 14));
    painter.drawLine(layout.plot.topLeft(), layout.plot.bottomLeft());
    const double zero = valueY(layout, 0);
    painter.drawLine(QPointF(layout.plot.left(), zero), QPointF(layout.plot.right(), zero));
}

// Labels every hour, or every second, third ... hour when the labels would touch.
void paintHourLabels(QPainter& painter, const ChartTexts& texts, const ChartLayout& layout,
                     double line, const QColor& ink) {
    const double slot = layout.plot.width() / kHours;
    const double needed = texts.width(QStringLiteral("24")) + line * 0.3;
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
        texts.draw(label, Qt::AlignCenter | Qt::TextDontClip, QString::number(h));
    }
}

// Each series' bars and its legend swatch, all painted at once.
void paintBars(QPainter& painter, const ChartLayout& layout, const DayChartBars& series,
               double line) {
    const double slot = layout.plot.width() / kHours;
    const double barWidth = slot * 0.38;
    const double zero = valueY(layout, 0);
    for (std::size_t s = 0; s < series.size(); ++s) {
        std::vector<QRectF> bars = {layout.swatches[s]};
        for (int h = 1; h <= kHours; ++h) {
            // Each hour's bars side by side, cars first.
            const double x = layout.plot.left() + (h - 1) * slot + slot * 0.12 +
                             barWidth * static_cast<double>(s);
            const double y = valueY(layout, series[s].counts[h]);
            bars.emplace_back(QPointF(x, std::min(y, zero)),
                              QPointF(x + barWidth, std::max(y, zero)));
        }
        paintSeriesBars(painter, bars, series[s], line / 14);
    }
}

}  // namespace

DayChartBars dayChartSeriesFor(const HourTable& table, const QColor& cars, const QColor& people,
                               const QColor& background, ChartFor medium) {
    const std::array<QColor, kSeriesCount> colours{cars, people};
    const QColor ink = inkOn(background);
    DayChartBars chart;
    for (const Series& series : kDaySeries) {
        const auto at = static_cast<std::size_t>(series.id);
        DayChartSeries& bars = chart[at];
        bars.name = seriesLabel(series);
        bars.counts = countsOf(table, series);
        bars.colour = colours[at];
        for (std::size_t earlier = 0; earlier < at; ++earlier) {
            bars.hatched = bars.hatched || lookAlike(colours[at], colours[earlier], medium);
        }
        const bool onBackground = lookAlike(colours[at], background, medium);
        // Hatching in a colour close to the paper's would vanish: it is drawn in the ink.
        if (bars.hatched && onBackground) bars.colour = ink;
        if (onBackground) {
            bars.outline = ink;
        } else if (bars.hatched) {
            bars.outline = bars.colour;
        }
    }
    return chart;
}

void paintDayChart(QPainter& painter, const QRectF& area, const HourTable& table,
                   const QColor& cars, const QColor& people, int markedHour, ChartFor medium) {
    LaidOutTexts laidOut;
    paintDayChart(painter, area, table, cars, people, markedHour, medium, laidOut);
}

void paintDayChart(QPainter& painter, const QRectF& area, const HourTable& table,
                   const QColor& cars, const QColor& people, int markedHour, ChartFor medium,
                   LaidOutTexts& laidOut, ChartReach reach) {
    painter.save();
    const ChartTexts texts{painter, laidOut};
    const QColor background = painter.background().color();
    const QColor ink = inkOn(background);
    const auto series = dayChartSeriesFor(table, cars, people, background, medium);
    const double line = QFontMetricsF(painter.font(), painter.device()).height();
    const ChartLayout layout = layOut(area, line, texts, series, medium, reach);

    if (markedHour >= 1 && markedHour <= kHours) {
        const double slot = layout.plot.width() / kHours;
        QColor shade = ink;
        shade.setAlphaF(0.12);
        painter.fillRect(QRectF(layout.plot.left() + (markedHour - 1) * slot, layout.plot.top(),
                                slot, layout.plot.height()),
                         shade);
    }
    paintAxis(painter, texts, layout, line, ink);
    paintBars(painter, layout, series, line);
    paintLegendNames(painter, texts, layout, series, ink);
    paintHourLabels(painter, texts, layout, line, ink);
    paintAxisTitles(painter, texts, layout, ink);
    painter.restore();
}
