#include "gui/day_totals_line.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/day_summary.h"
#include "platform/core_texts.h"
#include "platform/locale_numbers.h"

QString DayTotalsLine(const HourTable& table) {
    QStringList totals;
    QStringList peaks;
    for (const Series& series : kDaySeries) {
        const SeriesSummary summary = Summarise(CountsOf(table, series));
        totals << QCoreApplication::translate("DayTotals", "%1 %2",
                                              "a series' label and its day's total: Cars 2,942")
                      .arg(SeriesLabel(series), CountText(summary.Total));
        peaks << QCoreApplication::translate(
                     "DayTotals", "%1 hour %2 (%3)",
                     "a series within a sentence, its peak hour and count: cars hour 18 (330)")
                     .arg(SeriesInSentence(series), QString::number(summary.PeakHour),
                          CountText(summary.PeakCount));
    }
    return totals.join(QStringLiteral("   ")) + QStringLiteral("   ") +
           QCoreApplication::translate("DayTotals", "Peak: %1",
                                       "the peaks of the series, separated by commas")
               .arg(peaks.join(QStringLiteral(", ")));
}
