#include "gui/site_report_texts.h"

#include <QByteArray>
#include <QDate>
#include <QFile>

#include "core/day_series.h"
#include "core/day_summary.h"
#include "core/exact_means.h"
#include "core/site_report.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Label(const Series& series) { return QString::fromUtf8(series.label); }

// A file's name as Qt takes it: UTF-8 on Windows, the locale's file name encoding elsewhere.
QString FileNameText(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

QStringList HeadOf(const SiteSummary& site) {
    const QString period = site.FirstDate.empty() ? QStringLiteral("no count dates")
                                                  : Text(site.FirstDate) + QStringLiteral(" to ") +
                                                        Text(site.LastDate);
    return {(QStringLiteral("Site: ") + Text(site.Site).simplified()).trimmed(),
            QStringLiteral("Period: ") + period};
}

// The number of days and each series' mean daily total, for every day, the weekdays and the
// weekend days.
TextTable MeansOf(const SiteSummary& site) {
    TextTable table;
    table.rightAligned = {false, true};
    QStringList heading = {QStringLiteral("Means"), QStringLiteral("Days")};
    for (const Series& series : kDaySeries) {
        heading << Label(series) + QStringLiteral(" a day");
        table.rightAligned.push_back(true);
    }
    table.rows.push_back(heading);
    const std::pair<QString, const AverageDay*> kinds[] = {
        {QStringLiteral("Every day"), &site.EveryDay},
        {QStringLiteral("Weekdays"), &site.Weekdays},
        {QStringLiteral("Weekend days"), &site.WeekendDays},
    };
    for (const auto& [name, day] : kinds) {
        QStringList row = {name, Text(WholeText(day->Days()))};
        for (const Series& series : kDaySeries) row << Text(MeanText(day->TotalMean(series.id)));
        table.rows.push_back(row);
    }
    table.rulesUnder = {0};
    return table;
}

// For each series the peak of the morning and of the afternoon of the average day the report's
// peaks come from: each the hour's stretch of the clock and its mean.
TextTable PeaksOf(const SiteSummary& site) {
    const AverageDay& day = site.PeakDay();
    TextTable table;
    table.rightAligned = {false, false, true, false, true};
    const QString title = site.FirstDate.empty() ? QStringLiteral("Peaks of the average day")
                                                 : QStringLiteral("Peaks of the average weekday");
    table.rows.push_back(
        {title, QStringLiteral("Morning"), QString(), QStringLiteral("Afternoon"), QString()});
    for (const Series& series : kDaySeries) {
        QStringList cells = {Label(series)};
        for (const HourSpan span : {kMorning, kAfternoon}) {
            const MeanPeak peak = PeakOf(day, span, series.id);
            if (peak.Hour == 0) {
                cells << QString() << QString();
            } else {
                cells << Text(ClockIntervalText(peak.Hour)) << Text(MeanText(peak.Mean));
            }
        }
        table.rows.push_back(cells);
    }
    table.rulesUnder = {0};
    return table;
}

std::vector<AverageDayChart> ChartsOf(const SiteSummary& site) {
    if (site.FirstDate.empty()) return {{QStringLiteral("Average day"), site.EveryDay.Rounded()}};
    std::vector<AverageDayChart> charts;
    if (site.Weekdays.Days() > 0) {
        charts.push_back({QStringLiteral("Average weekday"), site.Weekdays.Rounded()});
    }
    if (site.WeekendDays.Days() > 0) {
        charts.push_back({QStringLiteral("Average weekend day"), site.WeekendDays.Rounded()});
    }
    return charts;
}

// "hour 18 (330)", as the line under the grid names a peak.
QString PeakText(const HourPeak& peak) {
    return QStringLiteral("hour %1 (%2)").arg(peak.Hour).arg(peak.Count);
}

TextTable DaysOf(const SiteSummary& site) {
    TextTable table;
    QStringList heading = {QStringLiteral("Count date"), QStringLiteral("Weekday")};
    table.rightAligned = {false, false};
    for (const Series& series : kDaySeries) {
        heading << Label(series);
        table.rightAligned.push_back(true);
    }
    for (const Series& series : kDaySeries) {
        heading << QStringLiteral("Peak of ") + Label(series).toLower();
        table.rightAligned.push_back(false);
    }
    heading << QStringLiteral("File");
    table.rightAligned.push_back(false);
    table.rows.push_back(heading);
    for (const ReportedDay& day : DaysByCountDate(site)) {
        const QDate date = QDate::fromString(Text(day.CountDate), Qt::ISODate);
        QStringList row = {Text(day.CountDate),
                           date.isValid() ? date.toString(QStringLiteral("dddd")) : QString()};
        for (const Series& series : kDaySeries) {
            row << Text(WholeText(day.Totals[static_cast<std::size_t>(series.id)]));
        }
        for (const Series& series : kDaySeries) {
            row << PeakText(day.Peaks[static_cast<std::size_t>(series.id)]);
        }
        row << FileNameText(day.File);
        table.rows.push_back(row);
    }
    table.rulesUnder = {0};
    return table;
}

}  // namespace

SiteReportTexts SiteReportTextsOf(const SiteSummary& site, const QDateTime& printedAt) {
    SiteReportTexts texts;
    texts.title = QStringLiteral("Site report");
    texts.head = HeadOf(site);
    texts.means = MeansOf(site);
    texts.peaks = PeaksOf(site);
    texts.charts = ChartsOf(site);
    texts.days = DaysOf(site);
    texts.printed =
        QStringLiteral("Printed ") + printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return texts;
}
