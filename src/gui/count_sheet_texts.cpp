#include "gui/count_sheet_texts.h"

#include "core/day_summary.h"
#include "core/number_texts.h"
#include "gui/count_sheet.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Count(std::int32_t count) { return Text(IntegerToText(count)); }

QString Share(std::int32_t count, std::int64_t total) {
    const std::string share = ShareText(count, total);
    return share.empty() ? QString() : Text(share) + QLatin1Char('%');
}

QString FullShare(std::int64_t total) { return total == 0 ? QString() : QStringLiteral("100.0%"); }

QStringList HeadOf(const CountSheet& sheet) {
    // The weekday matters to whoever compares counts: a Sunday is no Monday.
    const QString date = sheet.CountDate.isValid()
                             ? sheet.CountDate.toString(QStringLiteral("yyyy-MM-dd, dddd"))
                             : QString();
    QStringList head = {QStringLiteral("Site: ") + sheet.Site.simplified(),
                        QStringLiteral("Count date: ") + date,
                        QStringLiteral("Direction: ") + sheet.Direction.simplified()};
    if (!sheet.FileName.isEmpty()) head << QStringLiteral("File: ") + sheet.FileName;
    for (QString& line : head) line = line.trimmed();
    return head;
}

TextTable HoursOf(const HourSeries& cars, const HourSeries& people) {
    const std::int64_t carTotal = Summarise(cars).Total;
    const std::int64_t peopleTotal = Summarise(people).Total;
    TextTable table;
    table.rightAligned = {false, false, true, true, true, true};
    table.totalsLast = true;
    table.rows.push_back({QStringLiteral("Hour"), QStringLiteral("Time"), QStringLiteral("Cars"),
                          QStringLiteral("Share"), QStringLiteral("People"),
                          QStringLiteral("Share")});
    for (int h = 1; h <= kHours; ++h) {
        table.rows.push_back({QString::number(h), Text(ClockIntervalText(h)), Count(cars[h]),
                              Share(cars[h], carTotal), Count(people[h]),
                              Share(people[h], peopleTotal)});
    }
    table.rows.push_back({QStringLiteral("Total"), QString(), Text(WholeText(carTotal)),
                          FullShare(carTotal), Text(WholeText(peopleTotal)),
                          FullShare(peopleTotal)});
    table.rulesUnder = {0, static_cast<std::size_t>(kHours)};
    return table;
}

// For each series the peak of the morning, of the afternoon and of the whole day: each the
// hour's stretch of the clock and its count.
TextTable PeaksOf(const HourSeries& cars, const HourSeries& people) {
    TextTable table;
    table.rightAligned = {false, false, true, false, true, false, true};
    table.rows.push_back({QStringLiteral("Peaks"), QStringLiteral("Morning"), QString(),
                          QStringLiteral("Afternoon"), QString(), QStringLiteral("Whole day"),
                          QString()});
    const auto row = [](const QString& name, const HourSeries& counts) {
        QStringList cells = {name};
        for (const HourSpan span : {kMorning, kAfternoon, kWholeDay}) {
            const HourPeak peak = PeakIn(counts, span);
            cells << Text(ClockIntervalText(peak.Hour)) << Count(peak.Count);
        }
        return cells;
    };
    table.rows.push_back(row(QStringLiteral("Cars"), cars));
    table.rows.push_back(row(QStringLiteral("People"), people));
    table.rulesUnder = {0};
    return table;
}

}  // namespace

SheetTexts SheetTextsOf(const CountSheet& sheet) {
    SheetTexts texts;
    texts.title = QStringLiteral("Hourly counts");
    texts.head = HeadOf(sheet);
    const HourSeries cars = CarsOf(sheet.Table);
    const HourSeries people = PeopleOf(sheet.Table);
    texts.hours = HoursOf(cars, people);
    texts.peaks = PeaksOf(cars, people);
    const QString notes = sheet.Notes.trimmed();
    if (!notes.isEmpty()) texts.notes = QStringLiteral("Notes: ") + notes;
    texts.printed =
        QStringLiteral("Printed ") + sheet.PrintedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return texts;
}
