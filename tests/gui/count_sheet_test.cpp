// The printed sheet and its chart: the numbers it shows, texts that never overlap or leave the
// page, the two series told apart in any colours, and a one-page PDF with every count.
#include "gui/count_sheet.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <functional>

#include "gui/day_chart.h"
#include "pdf_tools.h"
#include "text_recorder.h"

namespace {

using Counts = std::function<int(int hour)>;

CountSheet SheetOf(const Counts& cars, const Counts& people) {
    CountSheet sheet;
    for (int h = 1; h <= kHours; ++h) {
        sheet.Table[h].Cars = cars(h);
        sheet.Table[h].People = people(h);
    }
    sheet.Cars = Qt::black;
    sheet.People = Qt::black;
    sheet.FileName = "Main Street.Sim";
    sheet.PrintedAt = QDateTime(QDate(2026, 5, 4), QTime(17, 30));
    return sheet;
}

QSize PagePixels(QPageSize::PageSizeId id, QPageLayout::Orientation orientation, int dpi) {
    const QSize size = QPageSize(id).sizePixels(dpi);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

// How the chart fills one bar: the share of the bar's box that differs clearly from the chart
// without that bar.
double BarCover(const QImage& with, const QImage& without) {
    QRect box;
    const auto differs = [&](int x, int y) {
        const QColor a = with.pixelColor(x, y);
        const QColor b = without.pixelColor(x, y);
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) >
               96;
    };
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (differs(x, y)) box |= QRect(x, y, 1, 1);
        }
    }
    if (box.isEmpty()) return 0;
    int covered = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) covered += differs(x, y) ? 1 : 0;
    }
    return static_cast<double>(covered) / (box.width() * box.height());
}

QImage Chart(const HourTable& table, const QColor& cars, const QColor& people, int markedHour = 0) {
    QImage image(960, 480, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintDayChart(painter, QRectF(image.rect()), table, cars, people, markedHour);
    return image;
}

// Where two images differ.
QRect Difference(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

}  // namespace

class CountSheetTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheDaysNumbers_data();
    void showsTheDaysNumbers();
    void textsStayWholeApartAndOnThePage_data();
    void textsStayWholeApartAndOnThePage();
    void peopleStandApartFromCars_data();
    void peopleStandApartFromCars();
    void markedHourShadesItsOwnPlaceOnly();
    void pdfIsOnePageWithEveryCountAndBothTotals();
};

void CountSheetTest::showsTheDaysNumbers_data() {
    QTest::addColumn<Counts>("cars");
    QTest::addColumn<Counts>("people");
    QTest::addColumn<QStringList>("hourLine");  // the table's line of one hour
    QTest::addColumn<QStringList>("totalLine");
    QTest::addColumn<QStringList>("peaks");
    const Counts zero = [](int) { return 0; };
    // A day of zeros has no shares: those cells stay empty.
    QTest::newRow("all zeros") << zero << zero << QStringList{"7", "0", "0"}
                               << QStringList{"Total", "0", "0"}
                               << QStringList{"Peak hour for cars: 1, with 0",
                                              "Peak hour for people: 1, with 0"};
    QTest::newRow("one busy hour")
        << Counts([](int h) { return h == 8 ? 120 : 0; }) << Counts([](int h) {
               return h == 8 ? 30 : h == 9 ? 10 : 0;
           })
        << QStringList{"8", "120", "100.0%", "30", "75.0%"}
        << QStringList{"Total", "120", "100.0%", "40", "100.0%"}
        << QStringList{"Peak hour for cars: 8, with 120", "Peak hour for people: 8, with 30"};
    QTest::newRow("ties") << Counts([](int h) {
        return h == 5 || h == 17 ? 30 : h == 3 ? 10 : 0;
    }) << Counts([](int) { return 5; })
                          << QStringList{"17", "30", "42.9%", "5", "4.2%"}
                          << QStringList{"Total", "70", "100.0%", "120", "100.0%"}
                          << QStringList{"Peak hour for cars: 5, with 30",
                                         "Peak hour for people: 1, with 5"};
    QTest::newRow("negatives") << Counts([](int h) {
        return h == 1 ? 30 : h == 2 ? -10 : 0;
    }) << Counts([](int h) { return h == 24 ? -1 : -2; })
                               << QStringList{"2", "-10", "-50.0%", "-2", "4.3%"}
                               << QStringList{"Total", "20", "100.0%", "-47", "100.0%"}
                               << QStringList{"Peak hour for cars: 1, with 30",
                                              "Peak hour for people: 24, with -1"};
    QTest::newRow("2^31 - 1 everywhere")
        << Counts([](int) { return INT_MAX; }) << Counts([](int) { return INT_MAX; })
        << QStringList{"24", "2147483647", "4.2%", "2147483647", "4.2%"}
        << QStringList{"Total", "51539607528", "100.0%", "51539607528", "100.0%"}
        << QStringList{"Peak hour for cars: 1, with 2147483647",
                       "Peak hour for people: 1, with 2147483647"};
}

void CountSheetTest::showsTheDaysNumbers() {
    QFETCH(Counts, cars);
    QFETCH(Counts, people);
    QFETCH(QStringList, hourLine);
    QFETCH(QStringList, totalLine);
    QFETCH(QStringList, peaks);
    TextRecorder page(PagePixels(QPageSize::A4, QPageLayout::Portrait, 300), 300);
    QVERIFY(PaintCountSheet(page, SheetOf(cars, people)));
    QCOMPARE(page.LineStartingWith(hourLine.first()), hourLine);
    QCOMPARE(page.LineStartingWith("Total"), totalLine);
    for (const QString& peak : peaks) QCOMPARE(page.LineStartingWith(peak), QStringList{peak});
    for (int h = 1; h <= kHours; ++h) {
        const QStringList line = page.LineStartingWith(QString::number(h));
        QVERIFY2(line.size() >= 3, qPrintable(QString::number(h)));
        QCOMPARE(line[1], QString::number(cars(h)));
        QCOMPARE(line[line.size() == 5 ? 3 : 2], QString::number(people(h)));
    }
    QCOMPARE(page.LineStartingWith("Hourly counts"), QStringList{"Hourly counts"});
    QCOMPARE(page.LineStartingWith("File: Main Street.Sim"), QStringList{"File: Main Street.Sim"});
    QCOMPARE(page.LineStartingWith("Printed 2026-05-04 17:30"),
             QStringList{"Printed 2026-05-04 17:30"});
}

void CountSheetTest::textsStayWholeApartAndOnThePage_data() {
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::newRow("A4 portrait") << QPageSize::A4 << QPageLayout::Portrait;
    QTest::newRow("A4 landscape") << QPageSize::A4 << QPageLayout::Landscape;
    QTest::newRow("Letter portrait") << QPageSize::Letter << QPageLayout::Portrait;
    QTest::newRow("Letter landscape") << QPageSize::Letter << QPageLayout::Landscape;
    QTest::newRow("A6 landscape, smaller font") << QPageSize::A6 << QPageLayout::Landscape;
}

// The widest counts there are (eleven characters with the sign) and a long file name.
void CountSheetTest::textsStayWholeApartAndOnThePage() {
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    CountSheet sheet = SheetOf([](int) { return INT_MIN; }, [](int) { return INT_MAX; });
    sheet.FileName = QString(120, 'n') + ".Sim";
    const QSize size = PagePixels(paper, orientation, 300);
    TextRecorder page(size, 300);
    QVERIFY(PaintCountSheet(page, sheet));
    const auto& texts = page.Texts();
    QVERIFY(texts.size() > 150);
    const QRectF onPage = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QVERIFY2(onPage.contains(texts[i].box), qPrintable(texts[i].text));
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].box.intersected(texts[j].box);
            QVERIFY2(both.width() < 0.5 || both.height() < 0.5,
                     qPrintable(texts[i].text + " over " + texts[j].text));
        }
    }
    QCOMPARE(page.LineStartingWith("24"),
             QStringList({"24", "-2147483648", "4.2%", "2147483647", "4.2%"}));
    QCOMPARE(page.LineStartingWith("Total"),
             QStringList({"Total", "-51539607552", "100.0%", "51539607528", "100.0%"}));
}

void CountSheetTest::peopleStandApartFromCars_data() {
    QTest::addColumn<QColor>("cars");
    QTest::addColumn<QColor>("people");
    QTest::addColumn<bool>("carsSolid");
    QTest::addColumn<bool>("peopleSolid");
    QTest::newRow("both black, the defaults")
        << QColor(Qt::black) << QColor(Qt::black) << true << false;
    QTest::newRow("nearly the same") << QColor(200, 0, 0) << QColor(215, 10, 5) << true << false;
    QTest::newRow("red and blue") << QColor(Qt::red) << QColor(Qt::blue) << true << true;
    QTest::newRow("people white like the paper")
        << QColor(Qt::blue) << QColor(Qt::white) << true << false;
    QTest::newRow("cars white like the paper")
        << QColor(Qt::white) << QColor(Qt::blue) << false << true;
}

// A bar at hour 12 for one series only, against the same chart without it: a solid bar covers
// nearly all its box, a hatched or outlined one clearly less, and every bar shows.
void CountSheetTest::peopleStandApartFromCars() {
    QFETCH(QColor, cars);
    QFETCH(QColor, people);
    QFETCH(bool, carsSolid);
    QFETCH(bool, peopleSolid);
    HourTable base;
    base[1] = {100, 100};  // the same axis in all three charts
    HourTable withCar = base;
    withCar[12].Cars = 100;
    HourTable withPerson = base;
    withPerson[12].People = 100;
    const QImage without = Chart(base, cars, people);
    const double carCover = BarCover(Chart(withCar, cars, people), without);
    const double personCover = BarCover(Chart(withPerson, cars, people), without);
    QVERIFY2(carCover > 0.05 && personCover > 0.05, "a bar does not show");
    QVERIFY2((carCover > 0.9) == carsSolid, qPrintable(QString::number(carCover)));
    QVERIFY2((personCover > 0.9) == peopleSolid, qPrintable(QString::number(personCover)));
    if (!peopleSolid) QVERIFY2(personCover < 0.75, qPrintable(QString::number(personCover)));
}

// The simulation window marks the hour it plays: a band one hour wide, the next hour's band one
// hour further right; 0 and hours beyond 24 mark nothing.
void CountSheetTest::markedHourShadesItsOwnPlaceOnly() {
    HourTable table;
    for (int h = 1; h <= kHours; ++h) table[h] = {10 * h, 5 * h};
    const QImage unmarked = Chart(table, Qt::black, Qt::black);
    QCOMPARE(Chart(table, Qt::black, Qt::black, 25), unmarked);
    const QRect five = Difference(Chart(table, Qt::black, Qt::black, 5), unmarked);
    const QRect six = Difference(Chart(table, Qt::black, Qt::black, 6), unmarked);
    QVERIFY(!five.isEmpty());
    QVERIFY2(five.width() <= 960 / kHours + 2, qPrintable(QString::number(five.width())));
    QVERIFY(five.height() > 480 / 2);
    QVERIFY(std::abs(six.left() - five.right() - 1) <= 1);
}

void CountSheetTest::pdfIsOnePageWithEveryCountAndBothTotals() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    const CountSheet sheet =
        SheetOf([](int h) { return 100000 + 37 * h; }, [](int h) { return 200000 + 41 * h; });
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QVERIFY(PaintCountSheet(writer, sheet));
    }
    QCOMPARE(PdfInfo(pdf, "Pages"), QString("1"));
    const QStringList words = PdfWords(pdf);
    for (int h = 1; h <= kHours; ++h) {
        QVERIFY2(words.contains(QString::number(100000 + 37 * h)), qPrintable(QString::number(h)));
        QVERIFY2(words.contains(QString::number(200000 + 41 * h)), qPrintable(QString::number(h)));
    }
    QVERIFY(words.contains("2411100"));
    QVERIFY(words.contains("4812300"));
}

QTEST_MAIN(CountSheetTest)
#include "count_sheet_test.moc"
