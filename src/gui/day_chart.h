// The day's bar chart: for each hour a bar for cars and one for people, over a value axis in
// whole numbers, the hours under it and a legend above; on the printed sheet also the axes'
// titles. The printed sheet and the simulation window both draw it with paintDayChart.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>

#include "core/day_summary.h"
#include "core/main_state.h"

class LaidOutTexts;
class QPainter;

// One series as the chart draws it: solid bars in `colour`, or bars hatched in `colour`; with
// an outline in `outline` when that is valid.
struct DayChartSeries {
    QString name;
    HourSeries counts;  // per hour, 1..24
    QColor colour;
    bool hatched = false;
    QColor outline;
};

// Where the chart is seen: on the screen, or on paper, which may be printed in grey and which
// the chart's axes name ("Count" beside the value axis, "Hour" under the hours).
enum class ChartFor { Screen, Paper };

// The bars of each series, in the order of the day's series.
using DayChartBars = std::array<DayChartSeries, kSeriesCount>;

// The day's series as the chart draws them on `background`: cars in `cars`, people in `people`.
// The first series is solid. Each later one is solid too unless its colour is hard to tell from
// an earlier one's (on paper also when their grey levels are close); then it is hatched and
// outlined. A bar hard to tell from the background (on paper also in grey) gets an outline in
// black or white, whichever stands out, and hatching on it is drawn in that ink.
DayChartBars dayChartSeriesFor(const HourTable& table, const QColor& cars, const QColor& people,
                               const QColor& background, ChartFor medium = ChartFor::Screen);

// Paints the chart into `area` in the painter's font, on the painter's background colour (white
// unless the caller set one; the chart does not fill it). `markedHour` 1..24 shades that hour's
// place, 0 shades none. Counts from -2^31 to 2^31 - 1 all scale; axis labels and hour labels
// are spaced so that they never overlap.
void paintDayChart(QPainter& painter, const QRectF& area, const HourTable& table,
                   const QColor& cars, const QColor& people, int markedHour = 0,
                   ChartFor medium = ChartFor::Screen);
// Values a chart's axis reaches besides the counts it shows, so that charts read side by side
// (a site's average weekday and weekend day) share one axis and their bars compare.
struct ChartReach {
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
};

// The same, laying its texts out through `laidOut`, which keeps them for the charts painted after
// it (a document of many days' sheets), on an axis that reaches `reach` too.
void paintDayChart(QPainter& painter, const QRectF& area, const HourTable& table,
                   const QColor& cars, const QColor& people, int markedHour, ChartFor medium,
                   LaidOutTexts& laidOut, ChartReach reach = {});
