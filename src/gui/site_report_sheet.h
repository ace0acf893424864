// A site's report on paper, painted as the count sheets are (their font, tables, chart, colours
// and hatching): for each site a page with the site and its period (its first and last count
// date), its means (every day, the weekdays, the weekend days), the peaks of its average weekday
// (of its average day when none of its days has a count date), a chart of its average weekday
// and one of its average weekend day, and the table of its days, each with its count date,
// weekday, totals, peaks and file. A table too long for the page goes on over the pages after
// it, under its heading again; the next site starts on a page of its own.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <vector>

struct SiteSummary;
class QPagedPaintDevice;
class QPainter;

// The sites' reports in the cars and people colours, a site after the other, the first on the
// device's current page; `painter` paints on `device`. False when a page is too small for a
// site's report even at the smallest readable size of its texts; that site's page then says so.
bool paintSiteReports(QPainter& painter, QPagedPaintDevice& device,
                      const std::vector<SiteSummary>& sites, const QColor& cars,
                      const QColor& people, const QDateTime& printedAt);

// What a page too small for a site's report says instead.
QString siteReportNoRoomText();
