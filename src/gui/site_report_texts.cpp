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

QString text(const std::string& text) { return QString::fromStdString(text); }

// A mean daily total or an hour's mean, with its tenth; nothing when there were no days.
QString meanOf(const ExactMean& mean) {
    return mean.empty() ? QString() : tenthsText(meanTenths(mean));
}

// A file's name as Qt takes it: UTF-8 on Windows, the locale's file name encoding elsewhere.
QString fileNameText(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

QStringList headOf(const SiteSummary& site) {
    const QString period = site.firstDate.empty()
                               ? Report::tr("no count dates")
                               : Report::tr("%1 to %2", "the first and the last count date")
                                     .arg(text(site.firstDate), text(site.lastDate));
    return {Report::tr("Site: %1").arg(text(site.site).simplified()).trimmed(),
            Report::tr("Period: %1").arg(period)};
}

// The number of days and each series' mean daily total, for every day, the weekdays and the
// weekend days.
TextTable meansOf(const SiteSummary& site) {
    TextTable table;
    table.rightAligned = {false, true};
    QStringList heading = {Report::tr("Means"), Report::tr("Days")};
    for (const Series& series : kDaySeries) {
        heading << Report::tr("%1 a day", "a series' mean daily total: Cars a day")
                       .arg(seriesLabel(series));
        table.rightAligned.push_back(true);
    }
    table.rows.push_back(heading);
    const std::pair<QString, const AverageDay*> kinds[] = {
        {Report::tr("Every day"), &site.everyDay},
        {Report::tr("Weekdays"), &site.weekdays},
        {Report::tr("Weekend days"), &site.weekendDays},
    };
    for (const auto& [name, day] : kinds) {
        QStringList row = {name, countText(day->days())};
        for (const Series& series : kDaySeries) row << meanOf(day->totalMean(series.id));
        table.rows.push_back(row);
    }
    table.rulesUnder = {0};
    return table;
}

// For each series the peak of the morning and of the afternoon of the average day the report's
// peaks come from: each the hour's stretch of the clock and its mean.
TextTable peaksOf(const SiteSummary& site) {
    const AverageDay& day = site.peakDay();
    TextTable table;
    table.rightAligned = {false, false, true, false, true};
    const QString title = site.firstDate.empty() ? Report::tr("Peaks of the average day")
                                                 : Report::tr("Peaks of the average weekday");
    table.rows.push_back(
        {title, Report::tr("Morning"), QString(), Report::tr("Afternoon"), QString()});
    for (const Series& series : kDaySeries) {
        QStringList cells = {seriesLabel(series)};
        for (const HourSpan span : {kMorning, kAfternoon}) {
            const MeanPeak peak = peakOf(day, span, series.id);
            if (peak.hour == 0) {
                cells << QString() << QString();
            } else {
                cells << text(clockIntervalText(peak.hour)) << meanOf(peak.mean);
            }
        }
        table.rows.push_back(cells);
    }
    table.rulesUnder = {0};
    return table;
}

std::vector<AverageDayChart> chartsOf(const SiteSummary& site) {
    if (site.firstDate.empty()) return {{Report::tr("Average day"), site.everyDay.rounded()}};
    std::vector<AverageDayChart> charts;
    if (site.weekdays.days() > 0) {
        charts.push_back({Report::tr("Average weekday"), site.weekdays.rounded()});
    }
    if (site.weekendDays.days() > 0) {
        charts.push_back({Report::tr("Average weekend day"), site.weekendDays.rounded()});
    }
    return charts;
}

// "hour 18 (330)", as the line under the grid names a peak.
QString peakText(const HourPeak& peak) {
    return Report::tr("hour %1 (%2)", "a day's peak: its hour and count")
        .arg(peak.hour)
        .arg(countText(peak.count));
}

TextTable daysOf(const SiteSummary& site) {
    TextTable table;
    QStringList heading = {Report::tr("Count date"), Report::tr("Weekday")};
    table.rightAligned = {false, false};
    for (const Series& series : kDaySeries) {
        heading << seriesLabel(series);
        table.rightAligned.push_back(true);
    }
    for (const Series& series : kDaySeries) {
        heading << Report::tr("Peak of %1", "the heading of a series' peaks: Peak of cars")
                       .arg(seriesInSentence(series));
        table.rightAligned.push_back(false);
    }
    heading << Report::tr("File");
    table.rightAligned.push_back(false);
    table.rows.push_back(heading);
    for (const ReportedDay& day : daysByCountDate(site)) {
        const QDate date = QDate::fromString(text(day.countDate), Qt::ISODate);
        QStringList row = {text(day.countDate),
                           date.isValid() ? QLocale().dayName(date.dayOfWeek()) : QString()};
        for (const Series& series : kDaySeries) {
            row << countText(day.totals[static_cast<std::size_t>(series.id)]);
        }
        for (const Series& series : kDaySeries) {
            row << peakText(day.peaks[static_cast<std::size_t>(series.id)]);
        }
        row << fileNameText(day.file);
        table.rows.push_back(row);
    }
    table.rulesUnder = {0};
    return table;
}

}  // namespace

QString siteReportTitle() { return Report::tr("Site report"); }

QString siteReportContinued(const QString& head) {
    return Report::tr("%1, continued", "the site's line atop a page its days go on to").arg(head);
}

QString siteReportPageText(int page, int pages) {
    return Report::tr("Page %1 of %2").arg(page).arg(pages);
}

SiteReportTexts siteReportTextsOf(const SiteSummary& site, const QDateTime& printedAt) {
    SiteReportTexts texts;
    texts.title = siteReportTitle();
    texts.head = headOf(site);
    texts.means = meansOf(site);
    texts.peaks = peaksOf(site);
    texts.charts = chartsOf(site);
    texts.days = daysOf(site);
    texts.printed =
        Report::tr("Printed %1").arg(printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    return texts;
}
