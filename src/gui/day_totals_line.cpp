#include "gui/day_totals_line.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/day_summary.h"
#include "platform/core_texts.h"
#include "platform/locale_numbers.h"

QString dayTotalsLine(const HourTable& table) {
    QStringList totals;
    QStringList peaks;
    for (const Series& series : kDaySeries) {
        const SeriesSummary summary = summarise(countsOf(table, series));
        totals << QCoreApplication::translate("DayTotals", "%1 %2",
                                              "a series' label and its day's total: Cars 2,942")
                      .arg(seriesLabel(series), countText(summary.total));
        peaks << QCoreApplication::translate(
                     "DayTotals", "%1 hour %2 (%3)",
                     "a series within a sentence, its peak hour and count: cars hour 18 (330)")
                     .arg(seriesInSentence(series), QString::number(summary.peakHour),
                          countText(summary.peakCount));
    }
    return totals.join(QStringLiteral("   ")) + QStringLiteral("   ") +
           QCoreApplication::translate("DayTotals", "Peak: %1",
                                       "the peaks of the series, separated by commas")
               .arg(peaks.join(QStringLiteral(", ")));
}
