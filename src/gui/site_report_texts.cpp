#include "gui/site_report_texts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>

#include "core/day_series.h"
#include "core/day_summary.h"
#include "core/exact_means.h"
#include "core/site_report.h"
#include "platform/core_texts.h"
#include "platform/locale_numbers.h"

namespace {

// The report's own words, translated under the context "SiteReport".
struct Report {
    Q_DECLARE_TR_FUNCTIONS(SiteReport)
};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A mean daily total or an hour's mean, with its tenth; nothing when there were no days.
QString MeanOf(const ExactMean& mean) {
    return mean.Empty() ? QString() : TenthsText(MeanTenths(mean));
}

// A file's name as Qt takes it: UTF-8 on Windows, the locale's file name encoding elsewhere.
QString FileNameText(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

QStringList HeadOf(const SiteSummary& site) {
    const QString period = site.FirstDate.empty()
                               ? Report::tr("no count dates")
                               : Report::tr("%1 to %2", "the first and the last count date")
                                     .arg(Text(site.FirstDate), Text(site.LastDate));
    return {Report::tr("Site: %1").arg(Text(site.Site).simplified()).trimmed(),
            Report::tr("Period: %1").arg(period)};
}

// The number of days and each series' mean daily total, for every day, the weekdays and the
// weekend days.
TextTable MeansOf(const SiteSummary& site) {
    TextTable table;
    table.rightAligned = {false, true};
    QStringList heading = {Report::tr("Means"), Report::tr("Days")};
    for (const Series& series : kDaySeries) {
        heading << Report::tr("%1 a day", "a series' mean daily total: Cars a day")
                       .arg(SeriesLabel(series));
        table.rightAligned.push_back(true);
    }
    table.rows.push_back(heading);
    const std::pair<QString, const AverageDay*> kinds[] = {
        {Report::tr("Every day"), &site.EveryDay},
        {Report::tr("Weekdays"), &site.Weekdays},
        {Report::tr("Weekend days"), &site.WeekendDays},
    };
    for (const auto& [name, day] : kinds) {
        QStringList row = {name, CountText(day->Days())};
        for (const Series& series : kDaySeries) row << MeanOf(day->TotalMean(series.id));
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
    const QString title = site.FirstDate.empty() ? Report::tr("Peaks of the average day")
                                                 : Report::tr("Peaks of the average weekday");
    table.rows.push_back(
        {title, Report::tr("Morning"), QString(), Report::tr("Afternoon"), QString()});
    for (const Series& series : kDaySeries) {
        QStringList cells = {SeriesLabel(series)};
        for (const HourSpan span : {kMorning, kAfternoon}) {
            const MeanPeak peak = PeakOf(day, span, series.id);
            if (peak.Hour == 0) {
                cells << QString() << QString();
            } else {
                cells << Text(ClockIntervalText(peak.Hour)) << MeanOf(peak.Mean);
            }
        }
        table.rows.push_back(cells);
    }
    table.rulesUnder = {0};
    return table;
}

std::vector<AverageDayChart> ChartsOf(const SiteSummary& site) {
    if (site.FirstDate.empty()) return {{Report::tr("Average day"), site.EveryDay.Rounded()}};
    std::vector<AverageDayChart> charts;
    if (site.Weekdays.Days() > 0) {
        charts.push_back({Report::tr("Average weekday"), site.Weekdays.Rounded()});
    }
    if (site.WeekendDays.Days() > 0) {
        charts.push_back({Report::tr("Average weekend day"), site.WeekendDays.Rounded()});
    }
    return charts;
}

// "hour 18 (330)", as the line under the grid names a peak.
QString PeakText(const HourPeak& peak) {
    return Report::tr("hour %1 (%2)", "a day's peak: its hour and count")
        .arg(peak.Hour)
        .arg(CountText(peak.Count));
}

TextTable DaysOf(const SiteSummary& site) {
    TextTable table;
    QStringList heading = {Report::tr("Count date"), Report::tr("Weekday")};
    table.rightAligned = {false, false};
    for (const Series& series : kDaySeries) {
        heading << SeriesLabel(series);
        table.rightAligned.push_back(true);
    }
    for (const Series& series : kDaySeries) {
        heading << Report::tr("Peak of %1", "the heading of a series' peaks: Peak of cars")
                       .arg(SeriesInSentence(series));
        table.rightAligned.push_back(false);
    }
    heading << Report::tr("File");
    table.rightAligned.push_back(false);
    table.rows.push_back(heading);
    for (const ReportedDay& day : DaysByCountDate(site)) {
        const QDate date = QDate::fromString(Text(day.CountDate), Qt::ISODate);
        QStringList row = {Text(day.CountDate),
                           date.isValid() ? QLocale().dayName(date.dayOfWeek()) : QString()};
        for (const Series& series : kDaySeries) {
            row << CountText(day.Totals[static_cast<std::size_t>(series.id)]);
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

QString SiteReportTitle() { return Report::tr("Site report"); }

QString SiteReportContinued(const QString& head) {
    return Report::tr("%1, continued", "the site's line atop a page its days go on to").arg(head);
}

QString SiteReportPageText(int page, int pages) {
    return Report::tr("Page %1 of %2").arg(page).arg(pages);
}

SiteReportTexts SiteReportTextsOf(const SiteSummary& site, const QDateTime& printedAt) {
    SiteReportTexts texts;
    texts.title = SiteReportTitle();
    texts.head = HeadOf(site);
    texts.means = MeansOf(site);
    texts.peaks = PeaksOf(site);
    texts.charts = ChartsOf(site);
    texts.days = DaysOf(site);
    texts.printed =
        Report::tr("Printed %1").arg(printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    return texts;
}
