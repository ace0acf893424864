// What a site's report writes, worked out from the site's summary before anything is laid out:
// the head with the site and its period, the table of its means, the peaks of its average
// weekday, the average days its charts show and the table of its days.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/hour_table.h"
#include "gui/count_sheet_texts.h"

struct SiteSummary;

// One of the site's average days as a chart shows it: each hour's mean, rounded to a whole count.
struct AverageDayChart {
    QString title;
    HourTable table;
};

struct SiteReportTexts {
    QString title;
    QStringList head;  // the site and its period
    TextTable means;
    TextTable peaks;
    std::vector<AverageDayChart> charts;  // the average weekday and weekend day, or the average day
    TextTable days;  // a row a day in the order of their count dates, the file's name last
    QString printed;
};

// The report's title, on its pages and as its PDF's title: "Site report" in English.
QString siteReportTitle();

// The site's line atop a page that its table of days goes on to: "Site: Depot, continued".
QString siteReportContinued(const QString& head);

// The page's place in the report: "Page 2 of 3".
QString siteReportPageText(int page, int pages);

// The texts of the report of `site`, whose days were kept (SiteReport(true)).
SiteReportTexts siteReportTextsOf(const SiteSummary& site, const QDateTime& printedAt);
