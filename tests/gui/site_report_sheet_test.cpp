// A site's report on paper, read back from the PDF with pdftotext: a page a site with its period,
// means, peaks and charts, its table of days going on over further pages when it is long, the
// charts of a site on one axis, and words that stay on the page and apart.
#include "gui/site_report_sheet.h"

#include <QDate>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <vector>

#include "core/site_report.h"
#include "pdf_tools.h"

namespace {

struct Day {
    QString name;
    QString site;
    QDate date;  // null for none
    std::map<int, int> cars;
    std::map<int, int> people;
};

std::vector<SiteSummary> sitesOf(const std::vector<Day>& days) {
    SiteReport report(true);
    for (const Day& day : days) {
        DayDetails details;
        details.site = day.site.toStdString();
        if (day.date.isValid()) details.countDate = day.date.toString(Qt::ISODate).toStdString();
        HourTable table;
        for (const auto& [hour, count] : day.cars) table[hour].cars = count;
        for (const auto& [hour, count] : day.people) table[hour].people = count;
        report.add(day.name.toStdString(), details, table);
    }
    return report.sites();
}

// A week at Main Street (its weekdays' cars up to 4000 an hour, its weekend's up to 7), three
// undated days in the folder "north" and a single Thursday at the depot.
std::vector<Day> threeSites() {
    std::vector<Day> days;
    for (int d = 0; d < 7; ++d) {
        const QDate date(2026, 5, 4 + d);
        const bool weekend = date.dayOfWeek() >= 6;
        days.push_back(
            {"main/" + date.toString(Qt::ISODate) + ".Sim",
             "Main Street",
             date,
             weekend ? std::map<int, int>{{11, 7}} : std::map<int, int>{{8, 10}, {17, 4000}},
             {{8, 20 + d}}});
    }
    for (int d = 1; d <= 3; ++d) {
        days.push_back({QString("north/count-%1.Sim").arg(d), "", QDate(), {{13, 100 * d}}, {}});
    }
    days.push_back({"depot/thursday.Sim", "Depot", QDate(2026, 5, 7), {{12, 7}}, {{1, 3}}});
    return days;
}

// The sites' report as a PDF file on A4 with the print's margins; empty when it did not fit.
QString paintedReport(const QTemporaryDir& dir, const std::vector<SiteSummary>& sites) {
    const QString path = dir.filePath("report.pdf");
    bool fits = false;
    {
        QPdfWriter writer(path);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        QPainter painter(&writer);
        fits = paintSiteReports(painter, writer, sites, Qt::black, Qt::black,
                                QDateTime(QDate(2026, 5, 11), QTime(9, 30)));
    }
    return fits ? path : QString();
}

int pageCount(const QString& pdf) { return pdfInfo(pdf, "Pages").toInt(); }

QString pageText(const QString& pdf, int page) {
    return QString::fromUtf8(runPoppler("pdftotext", {"-layout", "-f", QString::number(page), "-l",
                                                      QString::number(page), pdf, "-"}));
}

// A line of the page's text with its words one blank apart.
QStringList linesOf(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split('\n')) lines << line.simplified();
    return lines;
}

// Each word's box on each page, and the pages' sizes.
struct WordBox {
    int page;
    QString word;
    QRectF box;
};

std::vector<WordBox> wordBoxes(const QString& pdf, QSizeF& pageSize) {
    const QString html = QString::fromUtf8(runPoppler("pdftotext", {"-bbox", pdf, "-"}));
    const QRegularExpression pageTag("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">");
    const QRegularExpression wordTag(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
        "</word>");
    std::vector<WordBox> words;
    int page = 0;
    for (const QString& line : html.split('\n')) {
        if (const auto found = pageTag.match(line); found.hasMatch()) {
            ++page;
            pageSize = QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble());
        } else if (const auto word = wordTag.match(line); word.hasMatch()) {
            words.push_back(
                {page, word.captured(5),
                 QRectF(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                        QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()))});
        }
    }
    return words;
}

}  // namespace

class SiteReportSheetTest : public QObject {
    Q_OBJECT

private slots:
    void aPageASite() {
        QTemporaryDir dir;
        const std::vector<SiteSummary> sites = sitesOf(threeSites());
        const QString pdf = paintedReport(dir, sites);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(pageCount(pdf), 3);

        const QStringList main = linesOf(pageText(pdf, 1));
        QVERIFY(main.contains("Site report"));
        QVERIFY(main.contains("Site: Main Street"));
        QVERIFY(main.contains("Period: 2026-05-04 to 2026-05-10"));
        // The means of the CSV's row, as the English locale groups them, and the people's.
        const ReportRow row = reportRowOf(sites[0]);
        const auto grouped = [](const std::string& mean) {
            return QLocale(QLocale::English)
                .toString(QString::fromStdString(mean).toDouble(), 'f', 1);
        };
        QVERIFY(main.contains(QString("Every day 7 %1 23.0").arg(grouped(row[2]))));
        QVERIFY(main.contains(QString("Weekdays 5 %1 22.0").arg(grouped(row[5]))));
        QVERIFY(main.contains(QString("Weekend days 2 %1 25.5").arg(grouped(row[7]))));
        QVERIFY(main.contains("Cars 07:00-08:00 10.0 16:00-17:00 4,000.0"));
        QVERIFY(main.contains("Average weekday"));
        QVERIFY(main.contains("Average weekend day"));
        QVERIFY(
            main.contains("2026-05-09 Saturday 7 25 hour 11 (7) hour 8 (25) main/2026-05-09.Sim"));
        QVERIFY(main.contains("Printed 2026-05-11 09:30 Page 1 of 3"));

        const QStringList north = linesOf(pageText(pdf, 2));
        QVERIFY(north.contains("Site: north"));
        QVERIFY(north.contains("Period: no count dates"));
        QVERIFY(north.contains("Peaks of the average day Morning Afternoon"));
        QVERIFY(north.contains("Cars 00:00-01:00 0.0 12:00-13:00 200.0"));
        QVERIFY(north.contains("Average day"));
        QVERIFY(north.contains("Printed 2026-05-11 09:30 Page 2 of 3"));

        const QString depot = pageText(pdf, 3);
        QVERIFY(depot.contains("Site: Depot"));
        QVERIFY(depot.contains("Average weekday"));
        QVERIFY(!depot.contains("Average weekend day"));
    }

    // The weekend's bars, at most 7 cars, are drawn on the weekdays' axis up to 4000.
    void theChartsOfASiteShareOneAxis() {
        QTemporaryDir dir;
        const QString pdf = paintedReport(dir, sitesOf(threeSites()));
        QSizeF page;
        // The tick's label as the chart writes a count, in the locale's digits and groups.
        const QString top = QLocale().toString(qlonglong{4000});
        int ticks = 0;
        for (const WordBox& word : wordBoxes(pdf, page))
            ticks += word.page == 1 && word.word == top;
        QCOMPARE(ticks, 2);
    }

    void aLongTableGoesOnOverThePagesAfter() {
        std::vector<Day> days;
        const QDate first(2025, 1, 1);
        for (int d = 0; d < 400; ++d) {
            days.push_back(
                {QString("long/day-%1.Sim").arg(d), "Long Road", first.addDays(d), {{9, d}}, {}});
        }
        QTemporaryDir dir;
        const QString pdf = paintedReport(dir, sitesOf(days));
        QVERIFY(!pdf.isEmpty());
        const int pages = pageCount(pdf);
        QVERIFY2(pages > 2, qPrintable(QString::number(pages)));
        std::map<QString, int> dates;
        const QRegularExpression date("^(\\d{4}-\\d{2}-\\d{2}) ");
        for (int p = 1; p <= pages; ++p) {
            const QStringList lines = linesOf(pageText(pdf, p));
            QVERIFY(lines.contains(p == 1 ? "Site: Long Road" : "Site: Long Road, continued"));
            QVERIFY(lines.contains(
                QString("Printed 2026-05-11 09:30 Page %1 of %2").arg(p).arg(pages)));
            QVERIFY2(std::any_of(
                         lines.begin(), lines.end(),
                         [](const QString& l) { return l.startsWith("Count date Weekday Cars"); }),
                     qPrintable(QString("no heading on page %1").arg(p)));
            for (const QString& line : lines) {
                if (const auto found = date.match(line); found.hasMatch())
                    ++dates[found.captured(1)];
            }
        }
        QCOMPARE(dates.size(), std::size_t{400});
        for (const auto& [day, seen] : dates) QVERIFY2(seen == 1, qPrintable(day));
        QVERIFY(dates.contains(first.addDays(399).toString(Qt::ISODate)));
    }

    void wordsStayOnThePageAndApart() {
        std::vector<Day> days = threeSites();
        // Long names, and counts of every width.
        days.push_back({QString("a/%1.Sim").arg(QString(300, 'x')),
                        QString(200, 'S'),
                        QDate(2026, 5, 4),
                        {{1, 2147483647}, {24, -2147483647 - 1}},
                        {{5, 99999}}});
        QTemporaryDir dir;
        const QString pdf = paintedReport(dir, sitesOf(days));
        QVERIFY(!pdf.isEmpty());
        QSizeF page;
        const std::vector<WordBox> words = wordBoxes(pdf, page);
        QVERIFY(words.size() > 100);
        const QRectF paper(QPointF(0, 0), page);
        for (std::size_t i = 0; i < words.size(); ++i) {
            QVERIFY2(paper.contains(words[i].box), qPrintable(words[i].word));
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                if (words[i].page != words[j].page) continue;
                const QRectF overlap = words[i].box.intersected(words[j].box);
                QVERIFY2(overlap.width() < 0.5 || overlap.height() < 0.5,
                         qPrintable(words[i].word + " over " + words[j].word));
            }
        }
    }
};

QTEST_MAIN(SiteReportSheetTest)
#include "site_report_sheet_test.moc"
