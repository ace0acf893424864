#include "gui/site_report_sheet.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/day_series.h"
#include "core/site_report.h"
#include "gui/day_chart.h"
#include "gui/laid_out_texts.h"
#include "gui/sheet_parts.h"
#include "gui/site_report_texts.h"

namespace {

// A chart's height, in lines of text: the legend, a dozen lines of bars and the hours.
constexpr double kChartLines = 13;
// The least room the table of days keeps for a file's name, in widths of "M"; a longer name is
// shortened in its middle.
constexpr int kLeastFileName = 8;
// A chart wants room for 24 hours side by side, as on the count sheet.
constexpr int kLeastChartWidth = 30;

// Where everything of one site goes, for one font size.
struct SiteLayout {
    QFont font;
    QFont titleFont;
    QFont boldFont;
    double line = 0;
    double titleLine = 0;
    TableSize means;
    TableSize peaks;
    TableSize days;
    double chartHeight = 0;
    ChartReach reach;
    std::size_t firstPageDays = 0;  // the rows of days under the means, peaks and charts
    std::size_t daysPerPage = 0;    // on each page after the first
    int pages = 1;
    bool fits = false;
};

std::size_t rowsIn(double height, double line) {
    return height < line ? 0 : static_cast<std::size_t>(std::floor(height / line + 1e-9));
}

// The height of the head: the title, then its lines.
double headHeight(const SiteLayout& layout, std::size_t lines) {
    return layout.titleLine + layout.line * static_cast<double>(lines);
}

// The means, the peaks and the charts, each with the gap after it.
double blocksHeight(const SiteLayout& layout, const SiteReportTexts& texts) {
    const double gap = layout.line * 0.75;
    const double charts =
        static_cast<double>(texts.charts.size()) * (layout.line + layout.chartHeight + gap);
    return layout.means.height + gap + layout.peaks.height + gap + charts;
}

// One axis for the site's charts, so that a weekday's bars and a weekend day's compare.
ChartReach reachOf(const std::vector<AverageDayChart>& charts) {
    ChartReach reach;
    for (const AverageDayChart& chart : charts) {
        for (const HourEntry& hour : chart.table) {
            for (const Series& series : kDaySeries) {
                reach.lowest = std::min<std::int64_t>(reach.lowest, hour.*series.count);
                reach.highest = std::max<std::int64_t>(reach.highest, hour.*series.count);
            }
        }
    }
    return reach;
}

SiteLayout layOut(const SiteReportTexts& texts, const QRectF& page, QPaintDevice& device,
                  double pointSize, LaidOutTexts& laidOut) {
    SiteLayout layout;
    layout.font = sheetFont(pointSize);
    layout.boldFont = layout.font;
    layout.boldFont.setBold(true);
    layout.titleFont = sheetFont(pointSize * 1.6);
    layout.titleFont.setBold(true);
    layout.line = QFontMetricsF(layout.font, &device).lineSpacing();
    layout.titleLine = QFontMetricsF(layout.titleFont, &device).lineSpacing();
    const double line = layout.line;
    layout.means = measureTable(texts.means, layout.font, device, line, laidOut);
    layout.peaks = measureTable(texts.peaks, layout.font, device, line, laidOut);
    layout.days = measureTable(texts.days, layout.font, device, line, laidOut);
    layout.chartHeight = line * kChartLines;
    layout.reach = reachOf(texts.charts);

    // The file's name takes the room the other columns leave.
    double& fileColumn = layout.days.columns.back();
    const double others = layout.days.width - fileColumn;
    const double m = laidOut.width(QStringLiteral("M"), layout.font, &device);
    const double leastFile = columnGap(layout.font, device, laidOut) + m * kLeastFileName;
    fileColumn = std::max(std::min(fileColumn, page.width() - others), leastFile);
    layout.days.width = others + fileColumn;

    const double bottom = page.bottom() - line * 1.75;  // above the footer
    const double firstTop = page.top() + headHeight(layout, texts.head.size()) + line * 0.75;
    const double nextTop = page.top() + headHeight(layout, 1) + line * 0.75;
    const double blocks = blocksHeight(layout, texts);
    const std::size_t days = texts.days.rows.size() - 1;
    layout.firstPageDays = std::min(days, rowsIn(bottom - firstTop - blocks - line, line));
    layout.daysPerPage = rowsIn(bottom - nextTop - line, line);
    const std::size_t later = days - layout.firstPageDays;
    if (layout.daysPerPage > 0) {
        layout.pages += static_cast<int>((later + layout.daysPerPage - 1) / layout.daysPerPage);
    }
    layout.fits = layout.days.width <= page.width() + 0.5 &&
                  std::max(layout.means.width, layout.peaks.width) <= page.width() + 0.5 &&
                  laidOut.width(texts.title, layout.titleFont, &device) <= page.width() &&
                  page.width() >= m * kLeastChartWidth && blocks <= bottom - firstTop &&
                  layout.daysPerPage > 0;
    return layout;
}

// The largest font up to the sheets' size at which the site's pages fit; `fits` is false when
// even the smallest readable one does not.
SiteLayout fittingLayout(const SiteReportTexts& texts, const QRectF& page, QPaintDevice& device,
                         LaidOutTexts& laidOut) {
    return largestFittingLayout(
        [&](double size) { return layOut(texts, page, device, size, laidOut); });
}

// Paints one site's pages, each after a new page but the document's first.
class SitePages {
public:
    SitePages(QPainter& painter, QPagedPaintDevice& device, const QRectF& page,
              LaidOutTexts& laidOut)
        : painter_(painter), device_(device), page_(page), laidOut_(laidOut) {}

    void paint(const SiteReportTexts& texts, const SiteLayout& layout, const QColor& cars,
               const QColor& people) {
        painter_.setPen(QPen(Qt::black, layout.line / 16));
        double y = head(texts, layout, texts.head);
        const double gap = layout.line * 0.75;
        paintTable(painter_, texts.means, layout.means, QPointF(page_.left(), y), layout.font,
                   layout.line, laidOut_);
        y += layout.means.height + gap;
        paintTable(painter_, texts.peaks, layout.peaks, QPointF(page_.left(), y), layout.font,
                   layout.line, laidOut_);
        y += layout.peaks.height + gap;
        for (const AverageDayChart& chart : texts.charts) {
            painter_.setFont(layout.boldFont);
            laidOut_.draw(painter_, QRectF(page_.left(), y, page_.width(), layout.line), kSheetLeft,
                          chart.title);
            y += layout.line;
            painter_.setFont(layout.font);
            const QRectF area(page_.left(), y, page_.width(), layout.chartHeight);
            paintDayChart(painter_, area, chart.table, cars, people, 0, ChartFor::Paper, laidOut_,
                          layout.reach);
            painter_.setPen(QPen(Qt::black, layout.line / 16));
            y += layout.chartHeight + gap;
        }
        std::size_t next = 1;
        days(texts, layout, y, next, layout.firstPageDays);
        while (next < texts.days.rows.size()) {
            newPage();
            y = head(texts, layout, {siteReportContinued(texts.head.front())});
            days(texts, layout, y, next, layout.daysPerPage);
        }
    }

    void noRoom(const QString& text) {
        if (pagesPainted_ > 0) device_.newPage();
        paintNoRoom(painter_, page_, text);
        ++pagesPainted_;
    }

    void startSite() {
        if (pagesPainted_ > 0) device_.newPage();
        ++pagesPainted_;
        pageOfDocument_ = pagesPainted_;
    }

    void setPageCount(int pages) { pages_ = pages; }

private:
    void newPage() {
        device_.newPage();
        ++pagesPainted_;
        pageOfDocument_ = pagesPainted_;
    }

    // The title, the head's lines and the footer; gives where the page's body starts.
    double head(const SiteReportTexts& texts, const SiteLayout& layout, const QStringList& head) {
        painter_.setFont(layout.titleFont);
        laidOut_.draw(painter_, QRectF(page_.left(), page_.top(), page_.width(), layout.titleLine),
                      kSheetLeft, texts.title);
        painter_.setFont(layout.font);
        double y = page_.top() + layout.titleLine;
        for (const QString& line : head) {
            laidOut_.draw(
                painter_, QRectF(page_.left(), y, page_.width(), layout.line), kSheetLeft,
                fittedLine(line, layout.font, painter_.device(), page_.width(), laidOut_));
            y += layout.line;
        }
        const QRectF footer(page_.left(), page_.bottom() - layout.line, page_.width(), layout.line);
        laidOut_.draw(painter_, footer, kSheetLeft, texts.printed);
        laidOut_.draw(painter_, footer, kSheetRight, siteReportPageText(pageOfDocument_, pages_));
        return y + layout.line * 0.75;
    }

    // The heading and up to `count` days from the row `next` on.
    void days(const SiteReportTexts& texts, const SiteLayout& layout, double y, std::size_t& next,
              std::size_t count) {
        if (count == 0) return;
        TextTable part;
        part.rightAligned = texts.days.rightAligned;
        part.rulesUnder = {0};
        part.rows.push_back(texts.days.rows.front());
        const double fileWidth =
            layout.days.columns.back() - columnGap(layout.font, *painter_.device(), laidOut_);
        for (; next < texts.days.rows.size() && part.rows.size() <= count; ++next) {
            QStringList row = texts.days.rows[next];
            row.back() =
                fittedLine(row.back(), layout.font, painter_.device(), fileWidth, laidOut_);
            part.rows.push_back(row);
        }
        paintTable(painter_, part, layout.days, QPointF(page_.left(), y), layout.font, layout.line,
                   laidOut_);
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    QRectF page_;
    LaidOutTexts& laidOut_;
    int pagesPainted_ = 0;
    int pageOfDocument_ = 0;
    int pages_ = 0;
};

}  // namespace

QString siteReportNoRoomText() {
    return QStringLiteral("The page leaves too little room for the site's report.");
}

bool paintSiteReports(QPainter& painter, QPagedPaintDevice& device,
                      const std::vector<SiteSummary>& sites, const QColor& cars,
                      const QColor& people, const QDateTime& printedAt) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBackground(Qt::white);
    const QRectF page(0, 0, device.width(), device.height());
    // The sites' headings, weekdays, dates and many counts are laid out once for all of them.
    LaidOutTexts laidOut;
    std::vector<SiteReportTexts> texts;
    std::vector<SiteLayout> layouts;
    int pages = 0;
    for (const SiteSummary& site : sites) {
        texts.push_back(siteReportTextsOf(site, printedAt));
        layouts.push_back(fittingLayout(texts.back(), page, device, laidOut));
        pages += layouts.back().fits ? layouts.back().pages : 1;
    }
    SitePages painted(painter, device, page, laidOut);
    painted.setPageCount(pages);
    bool fits = true;
    for (std::size_t s = 0; s < sites.size(); ++s) {
        if (!layouts[s].fits) {
            painted.noRoom(siteReportNoRoomText());
            fits = false;
            continue;
        }
        painted.startSite();
        painted.paint(texts[s], layouts[s], cars, people);
    }
    painter.restore();
    return fits;
}
