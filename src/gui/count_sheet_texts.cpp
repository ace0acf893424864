#include "gui/count_sheet_texts.h"

#include <QCoreApplication>
#include <vector>

#include "core/day_summary.h"
#include "gui/count_sheet.h"
#include "platform/core_texts.h"
#include "platform/locale_numbers.h"

namespace {

// The sheet's own words, translated under the context "CountSheet".
struct Sheet {
    Q_DECLARE_TR_FUNCTIONS(CountSheet)
};

QString text(const std::string& text) { return QString::fromStdString(text); }

// A day without cars (or people) has no shares of it.
QString share(std::int32_t count, std::int64_t total) {
    return total == 0 ? QString() : percentText(shareTenths(count, total));
}

QStringList headOf(const CountSheet& sheet) {
    // The weekday matters to whoever compares counts: a Sunday is no Monday.
    const QString date = sheet.countDate.isValid() ? countDateText(sheet.countDate) : QString();
    QStringList head = {Sheet::tr("Site: %1").arg(sheet.site.simplified()),
                        Sheet::tr("Count date: %1").arg(date),
                        Sheet::tr("Direction: %1").arg(sheet.direction.simplified())};
    if (!sheet.fileName.isEmpty()) head << Sheet::tr("File: %1").arg(sheet.fileName);
    for (QString& line : head) line = line.trimmed();
    return head;
}

// A series' counts, its name and its day's total.
struct SheetSeries {
    QString name;
    HourSeries counts;
    // 64 bits wide, as 24 counts near the 32-bit limit of 2,147,483,647 add up to about 51.5
    // billion.
    std::int64_t total = 0;
};

std::vector<SheetSeries> seriesOfDay(const HourTable& day) {
    std::vector<SheetSeries> all;
    for (const Series& series : kDaySeries) {
        const HourSeries counts = countsOf(day, series);
        all.push_back({seriesLabel(series), counts, summarise(counts).total});
    }
    return all;
}

// The hour and its time, then each series' count and share.
TextTable hoursOf(const std::vector<SheetSeries>& day) {
    TextTable table;
    table.rightAligned = {false, false};
    table.totalsLast = true;
    QStringList heading = {Sheet::tr("Hour"), Sheet::tr("Time")};
    for (const SheetSeries& series : day) {
        heading << series.name << Sheet::tr("Share");
        table.rightAligned.insert(table.rightAligned.end(), {true, true});
    }
    table.rows.push_back(heading);
    for (int h = 1; h <= kHours; ++h) {
        QStringList row = {QString::number(h), text(clockIntervalText(h))};
        for (const SheetSeries& series : day) {
            row << countText(series.counts[h]) << share(series.counts[h], series.total);
        }
        table.rows.push_back(row);
    }
    QStringList totals = {Sheet::tr("Total"), QString()};
    for (const SheetSeries& series : day) {
        totals << countText(series.total) << (series.total == 0 ? QString() : percentText(1000));
    }
    table.rows.push_back(totals);
    table.rulesUnder = {0, static_cast<std::size_t>(kHours)};
    return table;
}

// For each series the peak of the morning, of the afternoon and of the whole day: each the
// hour's stretch of the clock and its count.
TextTable peaksOf(const std::vector<SheetSeries>& day) {
    TextTable table;
    table.rightAligned = {false, false, true, false, true, false, true};
    table.rows.push_back({Sheet::tr("Peaks"), Sheet::tr("Morning"), QString(),
                          Sheet::tr("Afternoon"), QString(), Sheet::tr("Whole day"), QString()});
    for (const SheetSeries& series : day) {
        QStringList cells = {series.name};
        for (const HourSpan span : {kMorning, kAfternoon, kWholeDay}) {
            const HourPeak peak = peakIn(series.counts, span);
            cells << text(clockIntervalText(peak.hour)) << countText(peak.count);
        }
        table.rows.push_back(cells);
    }
    table.rulesUnder = {0};
    return table;
}

}  // namespace

QString sheetTitle() { return Sheet::tr("Hourly counts"); }

SheetTexts sheetTextsOf(const CountSheet& sheet) {
    SheetTexts texts;
    texts.title = sheetTitle();
    texts.head = headOf(sheet);
    const std::vector<SheetSeries> day = seriesOfDay(sheet.table);
    texts.hours = hoursOf(day);
    texts.peaks = peaksOf(day);
    const QString notes = sheet.notes.trimmed();
    if (!notes.isEmpty()) texts.notes = Sheet::tr("Notes: %1").arg(notes);
    texts.printed =
        Sheet::tr("Printed %1").arg(sheet.printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    return texts;
}
