/*
 * Turns a sheet's counts and details into finished strings, leaving only their placing to the
 * layout. SheetTextsOf first reduces the hour table to one SheetSeries per series, and both tables
 * are built from that list, so the columns of one and the rows of the other follow the order of
 * kDaySeries. Nothing is kept between calls.
 */
#include "gui/count_sheet_texts.h"

#include <vector>

#include "core/day_summary.h"
#include "core/number_texts.h"
#include "gui/count_sheet.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Count(std::int32_t count) { return Text(IntegerToText(count)); }

// An empty share stays empty, so that no lone percent sign is written.
QString Share(std::int32_t count, std::int64_t total) {
    const std::string share = ShareText(count, total);
    return share.empty() ? QString() : Text(share) + QLatin1Char('%');
}

// Fixed text, not the sum of the hours' shares; a day whose total is zero leaves the cell blank.
QString FullShare(std::int64_t total) { return total == 0 ? QString() : QStringLiteral("100.0%"); }

QStringList HeadOf(const CountSheet& sheet) {
    // The weekday matters to whoever compares counts: a Sunday is no Monday.
    const QString date = sheet.CountDate.isValid()
                             ? sheet.CountDate.toString(QStringLiteral("yyyy-MM-dd, dddd"))
                             : QString();
    // simplified() turns line breaks and runs of spaces into single spaces, so each detail stays
    // on one line.
    QStringList head = {QStringLiteral("Site: ") + sheet.Site.simplified(),
                        QStringLiteral("Count date: ") + date,
                        QStringLiteral("Direction: ") + sheet.Direction.simplified()};
    if (!sheet.FileName.isEmpty()) head << QStringLiteral("File: ") + sheet.FileName;
    // Drops the space after a label without a value: "Site: " becomes "Site:".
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

std::vector<SheetSeries> SeriesOfDay(const HourTable& day) {
    std::vector<SheetSeries> all;
    for (const Series& series : kDaySeries) {
        const HourSeries counts = CountsOf(day, series);
        all.push_back({QString::fromUtf8(series.label), counts, Summarise(counts).Total});
    }
    return all;
}

// The hour and its time, then each series' count and share.
TextTable HoursOf(const std::vector<SheetSeries>& day) {
    TextTable table;
    table.rightAligned = {false, false};
    table.totalsLast = true;
    QStringList heading = {QStringLiteral("Hour"), QStringLiteral("Time")};
    for (const SheetSeries& series : day) {
        heading << series.name << QStringLiteral("Share");
        // Each series adds two headings and two alignments together, keeping one alignment per
        // column.
        table.rightAligned.insert(table.rightAligned.end(), {true, true});
    }
    table.rows.push_back(heading);
    for (int h = 1; h <= kHours; ++h) {
        QStringList row = {QString::number(h), Text(ClockIntervalText(h))};
        for (const SheetSeries& series : day) {
            row << Count(series.counts[h]) << Share(series.counts[h], series.total);
        }
        table.rows.push_back(row);
    }
    QStringList totals = {QStringLiteral("Total"), QString()};
    for (const SheetSeries& series : day) {
        totals << Text(WholeText(series.total)) << FullShare(series.total);
    }
    table.rows.push_back(totals);
    // The heading is row 0, so hour h is row h: the second rule falls under hour 24 and sets off
    // the totals in row 25.
    table.rulesUnder = {0, static_cast<std::size_t>(kHours)};
    return table;
}

// For each series the peak of the morning, of the afternoon and of the whole day: each the
// hour's stretch of the clock and its count.
TextTable PeaksOf(const std::vector<SheetSeries>& day) {
    TextTable table;
    // The series' name, then a left-aligned time and a right-aligned count for each of the three
    // spans. The empty headings stand over the counts and keep the row at seven cells.
    table.rightAligned = {false, false, true, false, true, false, true};
    table.rows.push_back({QStringLiteral("Peaks"), QStringLiteral("Morning"), QString(),
                          QStringLiteral("Afternoon"), QString(), QStringLiteral("Whole day"),
                          QString()});
    for (const SheetSeries& series : day) {
        QStringList cells = {series.name};
        // The spans must keep the order of the headings above.
        for (const HourSpan span : {kMorning, kAfternoon, kWholeDay}) {
            const HourPeak peak = PeakIn(series.counts, span);
            cells << Text(ClockIntervalText(peak.Hour)) << Count(peak.Count);
        }
        table.rows.push_back(cells);
    }
    table.rulesUnder = {0};
    return table;
}

}  // namespace

SheetTexts SheetTextsOf(const CountSheet& sheet) {
    SheetTexts texts;
    texts.title = QStringLiteral("Hourly counts");
    texts.head = HeadOf(sheet);
    const std::vector<SheetSeries> day = SeriesOfDay(sheet.Table);
    texts.hours = HoursOf(day);
    texts.peaks = PeaksOf(day);
    // Only the ends are trimmed, so line breaks inside the notes stay; notes of nothing but spaces
    // count as none.
    const QString notes = sheet.Notes.trimmed();
    if (!notes.isEmpty()) texts.notes = QStringLiteral("Notes: ") + notes;
    texts.printed =
        QStringLiteral("Printed ") + sheet.PrintedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return texts;
}
